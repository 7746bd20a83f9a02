/*
 * Runs a ranking program from startup to its end, along one of two paths. The interactive path
 * prompts for date, class and export name, then builds and browses the ranking; the unattended one
 * takes the date from the day file, then builds and prints. Both fill the same RankingProgram, and
 * the date, class and export name must be in it before BuildRanking is called. The file also holds
 * the prompts' screen drawing and the abnormal end of an unattended run.
 */
#include "reports/rankings/start.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "shared/editor.h"
#include "shared/fieldprompt.h"
#include "shared/frame.h"
#include "shared/messages.h"
#include "shared/programs.h"
#include "shared/screencopy.h"

namespace klv {
namespace {

constexpr const char* kDatePreset = "aammdd";
constexpr const char* kParametersProgram = "PARKLV";

// Where the prompts stand on the entry screen.
struct EntryScreenForm {
  bool classPrompt;
  int nameBoxRow;  // the export name's sunken box; the field is one row below
};

class RankingPrompts {
 public:
  // The class prompt occupies rows 11 to 13, so with it the name box moves down from row 11 to row
  // 16.
  explicit RankingPrompts(RankingProgram& p)
      : p_(p), s_(p.screen()), form_{p.spec.classChoice == ClassChoice::Prompt, p.spec.classChoice == ClassChoice::Prompt ? 16 : 11} {}

  void drawScreen() {
    DrawBaseScreen(s_);
    p_.titles.screenTitle = "ANALISIS DE VENTAS";
    p_.titles.screenSubtitle = cp(p_.spec.screenSubtitle);
    DrawScreenHeader(s_, p_.common.workday, p_.titles);
    s_.color(7, 0);
    DrawRaisedBox(s_, BoxFields{6, 33, 3, 11});
    DrawSunkenBox(s_, BoxFields{7, 37, 1, 6});
    label(8, 34, "Fec");
    if (form_.classPrompt) {
      DrawRaisedBox(s_, BoxFields{11, 33, 3, 7});
      DrawSunkenBox(s_, BoxFields{12, 37, 1, 1});
      label(13, 34, "AyB");
    }
    DrawSunkenBox(s_, BoxFields{form_.nameBoxRow, 33, 1, 11});
    label(form_.nameBoxRow + 1, 41, ".CSV");
    dateField_ = kDatePreset;
    // The first character is the mark of the ranking form; the six after it stand for the date
    // until datePrompt replaces them.
    p_.exportName = std::string(1, p_.spec.form->exportMark) + kDatePreset;
    classField_ = " ";
    shown(8, 38, dateField_);
    if (form_.classPrompt) shown(13, 38, classField_);
    shown(nameRow(), 34, p_.exportName);
  }

  // The prompts in their order; false when the user leaves the date prompt.
  bool run() {
    // Leaving a prompt goes back one step, skipping the class step where there is none. A refused
    // export name goes back to the date, even when there is a class prompt. The fields keep their
    // values between steps, so the user returns to what was entered.
    enum class Step { Date, Class, Name } step = Step::Date;
    for (;;) {
      switch (step) {
        case Step::Date:
          if (!datePrompt()) return false;
          step = form_.classPrompt ? Step::Class : Step::Name;
          break;
        case Step::Class: step = classPrompt() ? Step::Name : Step::Date; break;
        case Step::Name:
          switch (namePrompt()) {
            case Answer::Back: step = form_.classPrompt ? Step::Class : Step::Date; break;
            case Answer::Refused: step = Step::Date; break;
            case Answer::Accepted: return true;
          }
          break;
      }
    }
  }

  // Needs the class letter and sale date that run() has set.
  void drawBuildScreen() {
    s_.color(15, 7);
    if (form_.classPrompt) s_.printAt(2, 17, std::string(1, p_.classLetter));
    const SaleDate& d = p_.sale;
    s_.printAt(2, 19, d.date.dayText + d.monthName + d.year);
    s_.color(7, 0);
    DrawSunkenBox(s_, BoxFields{7, 2, 14, 76});
    label(6, 3,
          p_.spec.form->entity == RankedEntity::Plu
              ? "Posi    Plu  Unid  $dia     Plu   Unid   $mes Dv     Plu    Unid  $anual Dia"
              : "Pos Nume C Nombre  $/dia Nume C Nombre   $/mes DT Nume C Nombre  $/anual  DT");
    p_.common.messages.lineText = "Creando Indice, Favor de Esperar...  " + std::string(41, ' ');
    ShowMessageLine(p_.ctx, p_.common.messages);
    s_.present();  // seen while the rankings are made
  }

 private:
  enum class Answer { Back, Refused, Accepted };

  int nameRow() const { return form_.nameBoxRow + 1; }

  void label(int row, int col, const char* text) {
    s_.color(0, 7);
    s_.printAt(row, col, text);
  }
  void shown(int row, int col, const std::string& text) {
    s_.color(15, 7);
    s_.printAt(row, col, text);
  }
  // Loops until a valid date is entered or the prompt is left. Only a valid date reaches
  // TakeSaleDate and the export name.
  bool datePrompt() {
    const FieldSpec date{.row = 8,
                         .column = 38,
                         .length = 6,
                         .kind = FieldKind::Digits,
                         .help = cp(" Fecha de la venta.  aa=año, mm=mes, dd=dia.  F8=parámetros."),
                         .keys = {{23, "aa"}, {31, "mm"}, {39, "dd"}, {48, "F8"}}};
    for (;;) {
      const int k = EditField(p_.ctx, p_.common.editor, p_.common.messages, date,
                              trimRight(dateField_).empty() ? std::string() : dateField_);
      // Returns before dateField_ is updated, so whatever was edited is not taken over.
      if (LeavesPrompt(k)) return false;
      if (k == exitkey::F8) {
        // The parameters program may draw over the prompts, so the screen is saved before it and
        // restored after it. The parameters are read again because that program may have changed
        // them; the date prompt then starts over.
        SaveScreenToBuffer(s_, p_.common.screenBuffer);
        if (!p_.ctx.runChild(kParametersProgram).started)
          ShowErrorMessage(p_.ctx, p_.common.messages, ErrorMessage::Missing);
        ReadRankingParameters(p_);
        RestoreScreenFromBuffer(s_, p_.common.screenBuffer);
        continue;
      }
      dateField_ = padRight(p_.common.editor.editText, 6);
      p_.sale.date.dateText = dateField_;
      CheckDateYYMMDD(p_.sale.date);
      if (p_.sale.date.dateError == 1) {
        s_.beep();
        dateField_ = kDatePreset;
        shown(8, 38, dateField_);
        continue;
      }
      TakeSaleDate(p_.sale);
      shown(8, 38, dateField_);
      shown(8, 47, p_.sale.shown());
      // Keeps only the first character of the export name and puts the date behind it: M followed
      // by anything, with date 240315, gives M240315. A name typed in an earlier pass is therefore
      // replaced when the date is confirmed again. padRight keeps the length at 7 even if the name
      // were empty.
      p_.exportName = padRight(p_.exportName, 7).substr(0, 1) + dateField_;
      return true;
    }
  }

  bool classPrompt() {
    const FieldSpec field{.row = 13,
                          .column = 38,
                          .length = 1,
                          .kind = FieldKind::Text,
                          .help = " A=Alimentos, B=Bebidas, T=A y B.",
                          .keys = {{3, "A"}, {16, "B"}, {27, "T"}},
                          .echo = FieldEcho::Typed};
    const FieldAnswer a = AskField(p_.ctx, p_.common.editor, p_.common.messages, field, classField_,
                                   [](const std::string& typed) {
                                     return typed == "A" || typed == "B" || typed == "T" ? FieldCheck::accept(typed)
                                                                                         : FieldCheck::refuse();
                                   });
    if (a == FieldAnswer::Left) {
      shown(13, 38, padRight(classField_, 1));
      return false;
    }
    // Indexing the first character relies on the check above, which accepts just the one-letter
    // texts A, B and T.
    SetRankingClass(p_, classField_[0]);
    shown(13, 47, p_.classTitle);
    return true;
  }

  Answer namePrompt() {
    // This copy must outlive AskField, since the key entry below holds a pointer into its
    // characters.
    const std::string name = p_.exportName;
    const FieldSpec field{.row = nameRow(),
                          .column = 34,
                          .length = 7,
                          .kind = FieldKind::Text,
                          .help = " Nombre del archivo en excel.  " + name + p_.spec.namePromptTail,
                          .keys = {{33, name.c_str()}},
                          .echo = FieldEcho::Typed,
                          .refusal = FieldRefusal::Return};
    // The export file stays in the data directory: DOS name characters only.
    switch (AskField(p_.ctx, p_.common.editor, p_.common.messages, field, p_.exportName, [](const std::string& typed) {
      return typed.empty() || typed[0] == ' ' || !isValidUserFileName(typed, 7) ? FieldCheck::refuse()
                                                                                 : FieldCheck::accept(typed);
    })) {
      case FieldAnswer::Left: shown(nameRow(), 34, padRight(p_.exportName, 7)); return Answer::Back;
      case FieldAnswer::Refused: return Answer::Refused;
      case FieldAnswer::Accepted: break;
    }
    return Answer::Accepted;
  }

  RankingProgram& p_;
  Screen& s_;
  EntryScreenForm form_;
  std::string dateField_, classField_;
};

// A message of an unattended run: on standard error when no one is at the
// terminal, on the message line otherwise; the run ends with status 1.
[[noreturn]] void endUnattended(RankingProgram& p, const std::string& text) {
  p.common.messages.lineText = text;
  if (p.ctx.interactive()) ShowMessageLine(p.ctx, p.common.messages);
  p.ctx.echoMessage(text);
  // The throw skips the closeAll at the end of StartRankingProgram, so the files are closed here.
  p.ctx.files.closeAll();
  throw ProgramEnd{1};
}

}  // namespace

std::optional<std::string> ReadSaleDate(ProgramContext& ctx) {
  constexpr const char* kDayFile = "ORDER1.QUE";
  auto file = ctx.files.openRecordsToRead(kDayFile, 128, RecordAccess::ReadOnlyMissingEmpty);
  const long records = file->recordCount();
  // The first check header from record 50 to 500: the records before 50 may
  // hold another day's checks. A day of fewer than 50 records has no record
  // 50; it takes its own first check header.
  const long first = records < 50 ? 1 : 50;
  std::optional<std::string> found;
  // With 49 records this reads 1 to 49, with 50 only record 50, and with 600 it stops at 500.
  for (long r = first; r <= 500 && r <= records; ++r) {
    const Record line = file->read(r);
    if (line.byte(8) != '0') continue;
    // mmddyy -> yymmdd, from columns 10-15, else 41-46.
    for (std::uint32_t column : {10u, 41u}) {
      const std::string mmddyy = line.str(column - 1, 6);
      DateFields d;
      // For example 031524 is cut into 24, 03 and 15 and becomes 240315.
      d.dateText = mmddyy.substr(4, 2) + mmddyy.substr(0, 2) + mmddyy.substr(2, 2);
      CheckDateYYMMDD(d);
      if (d.dateError == 0) {
        found = d.dateText;
        break;
      }
    }
    // The first check header decides: if neither of its columns holds a date, later headers are
    // not tried and the result stays empty.
    break;
  }
  file->close();
  return found;
}

// Leaving the date prompt ends the run before anything is built.
void RunHighMoversReport(RankingProgram& p) {
  RankingPrompts prompts(p);
  prompts.drawScreen();
  if (!prompts.run()) return;
  prompts.drawBuildScreen();
  BuildRanking(p);
  Screen& s = p.screen();
  s.color(15, 7);
  s.fill(24, 1, 80);
  RunRankingBrowse(p);
}

// The export name is set before the class, because SetRankingClass changes its first character.
// With any other class choice the form's mark stays in front of the date. ReadSaleDate returns
// only dates that passed CheckDateYYMMDD, as TakeSaleDate requires.
void RunUnattendedRanking(RankingProgram& p) {
  const std::optional<std::string> date = ReadSaleDate(p.ctx);
  if (!date) endUnattended(p, std::string(p.spec.program) + ": no hay fecha de venta en ORDER1.QUE");
  p.sale.date.dateText = *date;
  TakeSaleDate(p.sale);
  p.exportName = std::string(1, p.spec.form->exportMark) + *date;
  if (p.spec.classChoice == ClassChoice::Food) SetRankingClass(p, 'A');
  if (p.spec.classChoice == ClassChoice::Drinks) SetRankingClass(p, 'B');
  BuildRanking(p);
  PrintRankingReport(p);
}

int StartRankingProgram(ProgramContext& ctx, const RankingSpec& spec, const SortKitCall& kit) {
  RankingProgram p(ctx, spec);
  p.sortKit = kit;
  // The destructor uninstalls the error hook on a normal return and also while ProgramEnd or
  // another exception unwinds this function. It is set up before StartMenuProgram so that a
  // failure there is covered too.
  struct HandlerScope {
    ErrorHook& hook;
    ~HandlerScope() { hook.uninstall(); }
  } scope{ctx.errors};
  StartMenuProgram(ctx, p.common, ProgramStartSpec{spec.program, optionNumberOf(spec.program), true, ProgramBuild::Current});
  WidenWorkYear(p.common.workday);
  OpenRankingFiles(p);
  if (spec.interactive) RunHighMoversReport(p);
  else RunUnattendedRanking(p);
  ctx.files.closeAll();
  return 0;
}

int StartRankingProgram(ProgramContext& ctx, std::string_view program) {
  return StartRankingProgram(ctx, rankingSpec(program));
}

}  // namespace klv
