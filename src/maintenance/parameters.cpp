/*
 * Edits the parameters record in nine steps driven by one table, kSteps. run copies the record
 * into working values; for each step startText gives the text to edit, accept checks the answer
 * and stores it in the working value, and showValue redraws it. Leaving a step goes back one, and
 * leaving the first ends the program with nothing written. After the last step the save choice
 * decides; save then locks and rereads the record and puts just the edited values into it.
 */
#include "maintenance/parameters.h"

#include <array>
#include <cmath>

#include "maintenance/common.h"
#include "shared/savechoice.h"
#include "platform/basic.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shared/fieldprompt.h"
#include "shared/frame.h"
#include "shared/records.h"
#include "shared/rounding.h"
#include "shared/startup.h"
#include "shared/using.h"

namespace klv {

namespace {

// The highest value that fits both the five-character field and the ##.##% picture.
constexpr double kHighestPercent = 99.99;

// Chooses the branch in showValue, startText and accept, so a new kind needs a case in all three,
// and a line in save if it stores something new.
enum class StepKind { BatchFlag, OptionFlag, PrintLimit, Percent, ClassVector };

// One step of the field loop: where it is edited, how, and what it stores.
struct ParameterStep {
  StepKind kind;
  int row, column, length;
  FieldKind field;
  const char* help;   // UTF-8
  const char* marks;  // characters of the help line redrawn blinking
  // The code subtracts 1 to index the flags string; it stays 0 for steps that hold no flag.
  int flagChar = 0;   // the flag's character (from 1)
};

// The table order is the order of asking. save names batch flags 1 to 4 and the two option flags
// by itself, so a flag step added here needs a change there too.
constexpr std::array<ParameterStep, 9> kSteps{{
    {StepKind::BatchFlag, 14, 4, 1, FieldKind::Digits, " Imprime reporte de ventas anuales por importe      .  1=SI,  0=NO.", "10", 1},
    {StepKind::BatchFlag, 15, 4, 1, FieldKind::Digits, " Imprime reporte de ventas productividad de meseros .  1=SI,  0=NO.", "10", 2},
    {StepKind::BatchFlag, 16, 4, 1, FieldKind::Digits, " Imprime reporte de ventas alto movimiento alimentos.  1=SI,  0=NO.", "10", 3},
    {StepKind::BatchFlag, 17, 4, 1, FieldKind::Digits, " Imprime reporte de ventas alto movimiento bebidas  .  1=SI,  0=NO.", "10", 4},
    {StepKind::PrintLimit, 14, 22, 4, FieldKind::Digits, " Máximo de registros a imprimir.", ""},
    {StepKind::OptionFlag, 15, 25, 1, FieldKind::Digits, " 1=incluye solo plus con importe.  0=incluye todos los plus.", "10",
     ParametersRecord::kPluAmountFilter},
    {StepKind::OptionFlag, 14, 39, 1, FieldKind::Digits, " Iva incluido en el precio del plu.  1=SI,  0=NO.", "10",
     ParametersRecord::kGrossNetFlag},
    {StepKind::Percent, 15, 39, 5, FieldKind::Number, " Porcentaje de iva.", ""},
    {StepKind::ClassVector, 16, 39, 8, FieldKind::Text, " Vector de alimentos y bebidas.  A y B.", "AB"},
}};

// The digits of an integer without sign ("0" for 0).
std::string digitsOf(long v) { return std::to_string(v < 0 ? -v : v); }

class ParametersEditor {
 public:
  explicit ParametersEditor(ProgramContext& ctx) : ctx_(ctx), s_(ctx.screen) {}

  int run() {
    StartMenuProgram(ctx_, common_, {.program = "PARKLV", .optionNumber = optionNumberOf("PARKLV")});
    file_ = OpenExistingRecords(ctx_, ParametersRecord::kFile, ParametersRecord::kLength);
    if (!file_) {
      DrawBaseScreen(s_);
      DrawScreenHeader(s_, common_.workday, titles());
      ShowErrorMessage(ctx_, common_.messages, msg::NotFound);
      ctx_.files.closeAll();
      return 0;
    }
    takeWorkingValues(readParameters(*file_));
    drawScreen();
    if (fieldLoop()) save();
    ctx_.files.closeAll();
    return 0;
  }

 private:
  static ScreenTitleFields titles() { return {"ANALISIS DE VENTAS", cp("Parámetros")}; }

  void takeWorkingValues(const Parameters& p) {
    // Padding to the full width keeps each flag position within the strings, even when the stored
    // text comes back shorter.
    batch_ = padRight(p.batchReportFlags, 100);
    option_ = padRight(p.optionFlags, 20);
    percent_ = static_cast<double>(p.taxRate);
    if (!std::isfinite(percent_)) percent_ = 0;  // a damaged value: shown and started as 0
    classTable_ = padRight(p.classTable, 8);
    company_ = p.companyName;
    printLimit_ = p.printLimit;
  }

  void drawScreen() {
    DrawBaseScreen(s_);
    DrawScreenHeader(s_, common_.workday, titles());
    const BoxFields panels[][2] = {{{6, 2, 3, 50}, {7, 11, 1, 40}},
                                   {{11, 2, 7, 15}, {13, 3, 4, 1}},
                                   {{11, 20, 5, 14}, {13, 21, 2, 4}},
                                   {{11, 37, 7, 15}, {13, 38, 4, 8}}};
    for (const auto& p : panels) {
      DrawRaisedBox(s_, p[0]);
      DrawSunkenBox(s_, p[1]);
    }
    struct Label {
      int row, column;
      const char* text;
    };
    const Label labels[] = {{8, 3, "Empresa"},      {12, 3, "Reporte ventas"}, {12, 21, "Impresión"},
                            {12, 38, "Parámetros"}, {14, 7, "anuales"},        {15, 7, "Productiv "},
                            {16, 7, "AltoMov Al"},  {17, 7, "AltoMov Be"},     {14, 28, "Regist"},
                            {15, 28, "Imp<>0"},     {14, 49, "Iva"},           {15, 49, "%Iva"},
                            {16, 49, "AyB"}};
    s_.color(0, 7);
    for (const Label& l : labels) s_.printAt(l.row, l.column, cp(l.text));
    s_.color(15, 7);
    s_.printAt(8, 12, company_);
    for (const ParameterStep& st : kSteps) showValue(st);
  }

  // The step's working value at its place in white on light grey.
  void showValue(const ParameterStep& st) {
    s_.color(15, 7);
    s_.locate(st.row, st.column);
    switch (st.kind) {
      case StepKind::BatchFlag: s_.print(batch_.substr(st.flagChar - 1, 1)); break;
      case StepKind::OptionFlag: s_.print(option_.substr(st.flagChar - 1, 1)); break;
      case StepKind::PrintLimit: s_.print(FormatUsing("####", printLimit_)); break;
      case StepKind::Percent: s_.print(FormatUsing("##.##%", percent_)); break;
      case StepKind::ClassVector: s_.print(classTable_); break;
    }
  }

  // The text the field starts with.
  std::string startText(const ParameterStep& st) {
    switch (st.kind) {
      case StepKind::BatchFlag: return trimRight(batch_.substr(st.flagChar - 1, 1));
      case StepKind::OptionFlag: return trimRight(option_.substr(st.flagChar - 1, 1));
      case StepKind::PrintLimit: return digitsOf(printLimit_);
      case StepKind::Percent: {
        // An out-of-range rate is reset in the working value itself, so a stored 150 shows as 0
        // after this step, and 0 is what a save stores unless a new rate is entered.
        if (percent_ < 0 || percent_ > kHighestPercent) percent_ = 0;
        if (percent_ == 0) return {};
        RoundFields rf{percent_, {}};
        FormatCents(rf);
        return rf.roundText;
      }
      case StepKind::ClassVector: return trimRight(classTable_).empty() ? std::string() : classTable_;
    }
    return {};
  }

  // The step as a field of the one prompt: its help line with the characters
  // of its marks blinking; a value shown by the step itself; a refusal asks
  // the step again from its working value.
  static FieldSpec specOf(const ParameterStep& st) {
    FieldSpec f{.row = st.row,
                .column = st.column,
                .length = st.length,
                .kind = st.field,
                .help = cp(st.help),
                .echo = FieldEcho::None,
                .refusal = FieldRefusal::Return};
    static constexpr const char* kMarkTexts[] = {"0", "1", "A", "B"};
    // Each match is placed two past its index in the converted text. In the help line that begins
    // with a blank and 1=, the 1 has index 1 and goes to 3.
    for (std::size_t i = 0; i < f.help.size(); ++i)
      for (const char* m : kMarkTexts)
        if (std::string_view(st.marks).find(m[0]) != std::string_view::npos && f.help[i] == m[0])
          f.keys.push_back({2 + static_cast<int>(i), m});
    return f;
  }

  // The answer checked and stored; false when it is refused.
  bool accept(const ParameterStep& st, std::string text, bool fieldFilled) {
    switch (st.kind) {
      case StepKind::BatchFlag:
      case StepKind::OptionFlag: {
        // An empty answer is refused as well, so a blank flag has to be answered with 0 or 1 to
        // get past the step.
        if (text != "0" && text != "1") return false;
        std::string& flags = st.kind == StepKind::BatchFlag ? batch_ : option_;
        flags[static_cast<std::size_t>(st.flagChar - 1)] = text[0];
        return true;
      }
      case StepKind::PrintLimit: {
        double v = val(text);
        // Checked before the cast: 9999 is the most that four places show, and it fits a 16-bit
        // integer.
        if (v < 0 || v > 9999) return false;
        printLimit_ = static_cast<std::int16_t>(v);
        return true;
      }
      case StepKind::Percent: {
        double v = val(text);
        // Written as a negated range so that a value that is not a number is refused too.
        if (!(v >= 0 && v <= kHighestPercent)) return false;
        percent_ = v;
        return true;
      }
      case StepKind::ClassVector: {
        // The editor gives the text back without its trailing blanks; a field
        // that filled up was typed to its eighth character, blanks included.
        if (fieldFilled) text = padRight(text, 8);
        // AB followed by Enter is refused for its two characters, while six letters and two typed
        // blanks fill the field and are padded back to 8.
        if (text.size() != 8) return false;
        for (char c : text)
          if (c != 'A' && c != 'B' && c != ' ') return false;
        classTable_ = text;
        return true;
      }
    }
    return false;
  }

  // Steps 1 to 9 and the save-choice window; true when the user chose to save.
  bool fieldLoop() {
    std::size_t step = 0;
    for (;;) {
      // Steps are indexes 0 to 8; 9 means all fields are answered and the save choice comes next.
      if (step == kSteps.size()) {
        switch (AskSaveChoice(ctx_, common_)) {
          case SaveDecision::Save: return true;
          // Back returns to the class vector, index 8; an answer other than save or back restarts
          // at the first field with the working values kept.
          case SaveDecision::Back: step = kSteps.size() - 1; continue;
          default: step = 0; continue;
        }
      }
      const ParameterStep& st = kSteps[step];
      EditorCommon& ed = common_.editor;
      std::string value = startText(st);
      // The check stores the value as it accepts it, so the code after AskField has just to show
      // the new working value and move on.
      FieldAnswer answer = AskField(ctx_, ed, common_.messages, specOf(st), value, [&](const std::string& typed) {
        const bool filled = ed.exitKey == exitkey::Enter && ed.editStatus == 1;  // the editor's auto-exit
        return accept(st, typed, filled) ? FieldCheck::accept(typed) : FieldCheck::refuse();
      });
      if (answer == FieldAnswer::Left) {
        showValue(st);
        if (step == 0) return false;
        --step;
        continue;
      }
      // startText reloads the last accepted value, so what was typed is dropped.
      if (answer == FieldAnswer::Refused) continue;  // the same step again
      showValue(st);
      ++step;
    }
  }

  // Fields 1 to 5 into the record as it is now: a day close that changed the
  // counts meanwhile keeps its change.
  void save() {
    namespace R = ParametersRecord;
    {
      // The inner block holds the lock over both the read and the write and releases it before the
      // beep.
      RecordFile::Lock lock = file_->lock(1);
      Record r = file_->read(1);
      // The working copy holds 100 characters, but just the four with steps go back; the rest stay
      // as the record has them now.
      for (std::uint32_t i = 0; i < 4; ++i) r.setByte(R::batchReportFlags.offset + i, static_cast<std::uint8_t>(batch_[i]));
      // Copying the whole working string instead would undo changes made meanwhile to the option
      // characters that have no step here.
      for (int c : {R::kGrossNetFlag, R::kPluAmountFilter}) {
        std::uint32_t i = static_cast<std::uint32_t>(c - 1);
        r.setByte(R::optionFlags.offset + i, static_cast<std::uint8_t>(option_[i]));
      }
      r.setSingle(R::taxRate, 0, static_cast<float>(percent_));
      r.set(R::classTable, classTable_);
      r.setI16(R::printLimit, 0, printLimit_);
      file_->write(1, r);
    }
    s_.beep();
  }

  ProgramContext& ctx_;
  Screen& s_;
  ProgramCommon common_;
  std::shared_ptr<RecordFile> file_;
  // company_ is for display: no step edits it and save leaves it out.
  std::string batch_, option_, classTable_, company_;
  double percent_ = 0;
  std::int16_t printLimit_ = 0;
};

}  // namespace

int ParklvMain(ProgramContext& ctx) { return ParametersEditor(ctx).run(); }

}  // namespace klv
