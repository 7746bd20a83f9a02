/*
 * Takes the user from the opening screens to the main menu in one straight sequence, which Run
 * drives. The parameters record supplies the stored password and the company name, so it is read
 * before the password screen that needs both. The workday fields collect the company name and then
 * the accepted date. Leaving at either prompt closes the files and ends the run before the workday
 * record is written.
 */
#include "shell/startprogram.h"

#include <thread>

#include "platform/text.h"
#include "shared/fieldprompt.h"
#include "shared/frame.h"
#include "shared/records.h"

namespace klv {

// Thirteen lines of 75 columns exactly fill the sunken box of ShowLogoScreen; a line added or
// widened needs the box changed with it.
const std::array<const char*, 13> kLogoLines = {
    "                                                                           ",
    " ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄ ",
    "                                                                           ",
    "         ██      ██    ██████    ██          ██      ██    ██████          ",
    "         ██    ██    ██      ██  ██          ██      ██  ██      ██        ",
    "         ██████      ██████████  ██          ██      ██  ██      ██        ",
    "         ██    ██    ██      ██  ██            ██  ██    ██      ██        ",
    "         ██      ██  ██      ██  ██████████      ██        ██████          ",
    "                                                                           ",
    "         S I S T E M A   D E   A N A L I S I S   D E   V E N T A S         ",
    " ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ",
    "                                                                           ",
    "                  Derechos Reservados (c) Sistemas BRAVIO                  ",
};

const std::array<const char*, 9> kNoticeLines = {
    "                            AVISO                            ",
    " Este programa está protegido por las leyes de derechos de   ",
    " autor. Su uso está autorizado sólo a la empresa que lo ad-  ",
    " quirió y en las computadoras de su establecimiento. Queda   ",
    " prohibida su copia, venta o distribución, total o parcial,  ",
    " sin la autorización por escrito de Sistemas BRAVIO.         ",
    "                                                             ",
    " Derechos Reservados.  Sistemas BRAVIO.                      ",
    " Presione Enter para continuar.                              ",
};

namespace {

constexpr int kWaitReads = 5000;
constexpr int kPasswordLength = 5;
// Both the text first shown in the date field and a value that stands for today's date, so the two
// uses must stay the same text.
constexpr const char* kDatePlaceholder = "aammdd";

void fillRow(Screen& s, int row) {
  s.color(15, 7);
  s.fill(row, 1, 80);
}

bool isExecutableFile(const fs::path& p) {
  std::error_code ec;
  auto st = fs::status(p, ec);
  // Directories usually carry execute bits too, so the permission test below counts only for a
  // regular file; a status error, such as a missing path, means no.
  if (ec || !fs::is_regular_file(st)) return false;
  using fs::perms;
  return (st.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

}  // namespace

// "POS2ASC < PLUPRU" without a command interpreter: the command of the
// programs directory (else of the PATH) with PLUPRU as its standard input.
// Neither there: nothing to refresh. Its result is not tested.
void StartProgram::RunConversionCommand() {
  const fs::path input = ctx_.files.resolve(kConversionInput);
  std::error_code ec;
  if (!fs::is_regular_file(input, ec)) return;
  const fs::path own = ctx_.paths.programs / kConversionCommand;
  const std::string command = isExecutableFile(own) ? own.string() : std::string(kConversionCommand);
  ctx_.runCommand({command}, {}, input.string());
}

// The raised box with its border takes rows 1 to 23 and columns 1 to 80, which leaves rows 24 and
// 25 to be blanked.
void DrawStartFrame(Screen& s) {
  DrawRaisedBox(s, {1, 1, 21, 78});
  fillRow(s, 24);
  fillRow(s, 25);
  ParkCursor(s);
}

void ShowLogoScreen(Screen& s) {
  DrawStartFrame(s);
  DrawSunkenBox(s, {4, 3, 13, 75});
  s.color(15, 7);
  for (std::size_t i = 0; i < kLogoLines.size(); ++i) s.printAt(5 + static_cast<int>(i), 4, cp(kLogoLines[i]));
}

// The heading on row 6, the text on rows 8 to 15.
void ShowNoticeScreen(Screen& s) {
  DrawStartFrame(s);
  DrawSunkenBox(s, {5, 8, 10, 63});
  s.color(15, 7);
  s.printAt(6, 10, cp(kNoticeLines[0]));
  // Index 1 lands on row 8 and index 8 on row 15, the last row inside the box; row 7 stays blank
  // below the heading.
  for (std::size_t i = 1; i < kNoticeLines.size(); ++i) s.printAt(7 + static_cast<int>(i), 10, cp(kNoticeLines[i]));
}

// Goes on at Enter, or by itself with a bell after 5000 keyboard reads.
void StartProgram::WaitForEnter() {
  Screen& s = ctx_.screen;
  s.color(15, 7);
  const bool pace = ctx_.interactive() && options_.keyPollPause.count() > 0;
  // A key other than Enter is taken and dropped, and uses up one read without a pause. With the
  // default pause of 1000 microseconds, 5000 idle reads at a terminal last at least 5 seconds.
  for (int i = 0; i < kWaitReads; ++i) {
    if (ctx_.keyPending()) {
      if (ctx_.waitKey().is(key::Enter)) return;
    } else if (pace) {
      std::this_thread::sleep_for(options_.keyPollPause);
    }
    ParkCursor(s);
  }
  s.beep();
}

void StartProgram::ReadParameters() {
  // Only read: a missing parameters file is error 53 (no handler here: the
  // program ends with the error's report) and is not created.
  auto file = ctx_.files.openRecordsToRead(ParametersRecord::kFile, ParametersRecord::kLength);
  const Record r = file->read(1);
  file->close();
  const CutName name = CutCompanyName(r.get(ParametersRecord::companyName));
  workday_.companyName = name.text;
  workday_.companyNameLength = name.length;
  systemPassword_ = r.get(ParametersRecord::systemPassword);
}

// Two tries. The five keystrokes are read without echo: nothing of them
// reaches the screen, and they are compared with the stored password as it
// is (case and trailing blanks included).
bool StartProgram::CheckSystemPassword() {
  Screen& s = ctx_.screen;
  DrawRaisedBox(s, {1, 1, 21, 78});
  fillRow(s, 25);
  ParkCursor(s);
  DrawSunkenBox(s, {2, 20, 1, 1});
  DrawSunkenBox(s, {2, 24, 1, 35});
  s.color(0, 7);
  s.printAt(3, 2, "Clave del sistema");
  s.color(15, 1);
  s.printAt(3, 21, " ");
  s.color(15, 7);
  s.printAt(3, 25, workday_.companyName);

  for (int tries = 0;; ++tries) {
    messages_.lineText = cp(" Indique clave confidencial de acceso al sistema estadística de ventas.");
    ShowMessageLine(ctx_, messages_);
    s.color(15, 1);
    s.printAt(3, 21, " ");
    s.showCursor(true);
    // An extended key counts as a keystroke that matches no stored character.
    bool same = systemPassword_.size() == kPasswordLength;
    // All five keys are read even after a mismatch, so that none is left over for the second try.
    // A stored password of another length fails whatever is typed, and the index is tested before
    // the character is fetched.
    for (int i = 0; i < kPasswordLength; ++i) {
      const Key k = ctx_.waitKey();
      if (k.extended() || i >= static_cast<int>(systemPassword_.size()) ||
          static_cast<char>(k.ch) != systemPassword_[static_cast<std::size_t>(i)])
        same = false;
    }
    s.showCursor(false);
    if (same) break;
    s.beep();
    DrawRaisedBox(s, {2, 62, 1, 14});
    s.color(15, 7);
    s.printAt(3, 63, cp("Clave inválida"));
    // The count starts at 0, so 1 is the second failure; after the first, the notice stays up
    // during the next try.
    if (tries == 1) {
      ctx_.files.closeAll();
      return false;
    }
  }
  s.color(15, 7);
  // Takes away the box a first wrong try may have left: 1 row by 14 columns at row 2, column 62,
  // which with its border covers rows 2 to 4 and columns 62 to 77.
  for (int row = 2; row <= 4; ++row) s.fill(row, 62, 16);
  return true;
}

// The working date into the workday fields; false on Esc or Up.
bool StartProgram::AskWorkingDate() {
  Screen& s = ctx_.screen;
  DrawSunkenBox(s, {5, 20, 1, 6});
  s.color(0, 7);
  s.printAt(6, 2, "Fecha de hoy");
  s.color(15, 1);
  s.printAt(6, 21, kDatePlaceholder);

  const FieldSpec f{.row = 6, .column = 21, .length = 6, .kind = FieldKind::Digits,
                    .help = cp("aammdd, aa=año, mm=mes, dd=dia.  Enter=fecha de la computadora."),
                    .keys = {{35, "Enter"}}, .echo = FieldEcho::None, .refusal = FieldRefusal::EditAgainEmpty};
  std::string date = kDatePlaceholder;
  const FieldAnswer a = AskField(ctx_, editor_, messages_, f, date, [this](const std::string& typed) {
    // An empty field and the untouched placeholder both mean today's date. The computer's date
    // goes through the same check as a typed one, and a date that fails is refused with a beep.
    const bool computerDate = typed.empty() || typed == kDatePlaceholder;
    const std::string d = computerDate ? ComputerDateYYMMDD(ctx_.clock) : typed;
    date_.dateText = d;
    CheckDateYYMMDD(date_);
    return date_.dateError == 0 ? FieldCheck::accept(d) : FieldCheck::beep();
  });
  if (a != FieldAnswer::Accepted) {
    ctx_.files.closeAll();
    return false;
  }
  SetWorkingDate(workday_, date);
  return true;
}

int StartProgram::Run() {
  RunConversionCommand();
  ShowLogoScreen(ctx_.screen);
  WaitForEnter();
  ctx_.printer.setWidth(150);
  ShowNoticeScreen(ctx_.screen);
  WaitForEnter();
  ReadParameters();
  if (!CheckSystemPassword()) return 1;
  if (!AskWorkingDate()) return 0;
  // The record is written and the files are closed before the menu is started, so that nothing is
  // left open here when it takes over.
  WriteWorkdayRecord(ctx_.files, workday_);
  ctx_.files.closeAll();
  // A false result means the menu was not loaded; the message names the directory where it was
  // expected.
  if (!ctx_.processes.execProgram(kMenuProgram)) {
    ctx_.sayAtEnd(std::string("BRVKLV2: no se pudo cargar ") + kMenuProgram + " (no está en el directorio de programas " +
                  ctx_.paths.programs.string() + ")");
    return 1;
  }
  return 0;
}

int RunStartProgram(ProgramContext& ctx, const StartOptions& options) { return StartProgram(ctx, options).Run(); }

int Brvklv2Main(ProgramContext& ctx) { return RunStartProgram(ctx, StartOptions{}); }

}  // namespace klv
