#pragma once
// What the access-password programs share: the option record's working
// values, the record panel of CVEKLV and MCAKLV, the option number prompt's
// text, and the masked form in which a stored password is shown or listed.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/context.h"
#include "platform/record.h"
#include "shared/editor.h"
#include "shared/messages.h"

namespace klv {

inline constexpr std::uint8_t kOptionInUse = 0;
inline constexpr std::uint8_t kOptionFree = 255;

// The four text fields of an option record, each at its full width.
struct OptionFields {
  std::string menuPath = std::string(7, ' ');
  std::string description = std::string(30, ' ');
  std::string password = std::string(5, ' ');
  std::string programName = std::string(6, ' ');
};

OptionFields optionFieldsOf(const Record& r);
// An option record in use with these fields.
Record optionRecordOf(const OptionFields& f);
// Whether record n of PSWACC.KLV is an option in use: the file holds it and
// its status byte is 0 (a record past the end is free, and so is one of zero
// bytes, which no program writes as an option).
bool isOptionInUse(RecordFile& file, long n, const Record& r);

// One "*" for each character up to the last non-blank one, then blanks to
// the password's width: the only form in which a stored password is shown.
std::string MaskedPassword(std::string_view password);

// The number as the prompt shows it: zero-padded on the left to 4 digits.
std::string OptionNumberText(std::string_view typed);

// The record panel: the raised box with its heading and the five sunken
// fields of row 12.
void DrawOptionPanel(Screen& s);
// The five fields of row 12 blank, in white on light grey.
void ClearOptionFields(Screen& s);
// The four fields shown on row 12 (the password masked).
void ShowOptionFields(Screen& s, const OptionFields& f);

// Where the fields stand on row 12.
inline constexpr int kPanelRow = 12;
inline constexpr int kNumberColumn = 11, kMenuPathColumn = 17, kDescriptionColumn = 26, kPasswordColumn = 58,
                     kProgramColumn = 65;

// Edits one field of row 12 in white on blue, starting with its value (an
// all-blank value starts empty); the result padded to the width is shown
// again in white on light grey. Returns the exit key; the value is changed
// only when the edit did not end with Esc or Up.
int EditPanelField(ProgramContext& ctx, EditorCommon& ed, int column, int kind, std::string& value,
                   EditMask mask = EditMask::None);

// A key name of a help line, shown again blinking (black on white).
struct HelpKeyMark {
  int column;
  const char* text;
};
// The help line (UTF-8 source text) on row 24 with its key names blinking.
void ShowHelpLine(ProgramContext& ctx, MessageFields& mf, const char* help, std::initializer_list<HelpKeyMark> marks = {});

// The option number prompt: the help line, then up to 4 digits at row 12,
// column 11, starting empty. F8 runs the option list CMNKLV and puts its
// answer (4 characters, blanks when nothing was chosen) in editText.
int AskOptionNumber(ProgramContext& ctx, EditorCommon& ed, MessageFields& mf, const char* help,
                    std::initializer_list<HelpKeyMark> marks);

// Shows a value on row 12 in white on light grey (masked with Stars).
void ShowPanelValue(Screen& s, int column, const std::string& value, EditMask mask = EditMask::None);

}  // namespace klv
