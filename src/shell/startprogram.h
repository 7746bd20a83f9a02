#pragma once
// BRVKLV2, the way into the suite: refreshes the POS export, shows the logo
// and the notice, asks the system password and the working date, writes the
// workday record ARCKLV.KLV and has the main menu MENKLV loaded in its place.
#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "platform/context.h"
#include "shared/dates.h"
#include "shared/editor.h"
#include "shared/messages.h"
#include "shared/workday.h"
#include "shared/workdaywrite.h"

namespace klv {

// The fixed texts of the start screens (UTF-8 source text; each line is 75
// or 61 code page 437 characters).
inline constexpr int kLogoWidth = 75;
inline constexpr int kNoticeWidth = 61;
extern const std::array<const char*, 13> kLogoLines;
extern const std::array<const char*, 9> kNoticeLines;

// The POS conversion command and its input file in the data directory.
inline constexpr const char* kConversionCommand = "POS2ASC";
inline constexpr const char* kConversionInput = "PLUPRU";
// The program loaded in place of the start program.
inline constexpr const char* kMenuProgram = "MENKLV";

struct StartOptions {
  // Pause between two keyboard reads of WaitForEnter at a terminal, so that
  // its 5000 reads keep a screen up for a few seconds.
  std::chrono::microseconds keyPollPause{1000};
};

// The frame of the logo and notice screens, and the two screens.
void DrawStartFrame(Screen& s);
void ShowLogoScreen(Screen& s);
void ShowNoticeScreen(Screen& s);

class StartProgram {
 public:
  explicit StartProgram(ProgramContext& ctx, StartOptions options = {}) : ctx_(ctx), options_(options) {}
  // The whole start; the exit status (0 when the menu was loaded or the user
  // left at the date, 1 after two wrong passwords or when the menu cannot be
  // loaded).
  int Run();

 private:
  void RunConversionCommand();
  void WaitForEnter();
  void ReadParameters();
  bool CheckSystemPassword();
  bool AskWorkingDate();

  ProgramContext& ctx_;
  StartOptions options_;
  WorkdayFields workday_;
  std::string systemPassword_;
  EditorCommon editor_;
  MessageFields messages_;
  DateFields date_;
};

int RunStartProgram(ProgramContext& ctx, const StartOptions& options);
// The program BRVKLV2.
int Brvklv2Main(ProgramContext& ctx);

}  // namespace klv
