#include "shell/mcaklv.h"

#include <memory>

#include "platform/basic.h"
#include "platform/text.h"
#include "shared/frame.h"
#include "shared/records.h"
#include "shared/screencopy.h"
#include "shared/startup.h"
#include "shell/optionpanel.h"
#include "shell/passwordfile.h"

namespace klv {
namespace {

namespace A = AccessPasswordRecord;
namespace P = ParametersRecord;

constexpr int kNotFound = 4;  // "No existe..."
constexpr int kInvalid = 8;   // "Invalido..."

constexpr const char* kProgram = "MCAKLV";

bool backKey(int exit) { return exit == exitkey::Esc || exit == exitkey::Up; }

class PasswordChange {
 public:
  explicit PasswordChange(ProgramContext& ctx) : ctx_(ctx), s_(ctx.screen) {}
  // The handler works on this program's fields: it goes when they go.
  ~PasswordChange() { ctx_.errors.uninstall(); }

  int Run() {
    StartMenuProgram(ctx_, common_, {kProgram, optionNumberOf(kProgram)});
    WidenWorkYear(common_.workday);
    DrawBaseScreen(s_);
    DrawScreenHeader(s_, common_.workday, {"ANALISIS DE VENTAS", "Modifica claves"});
    DrawOptionPanel(s_);
    file_ = ctx_.files.openRecords(A::kFile, A::kLength);
    ChangeOptionPassword();
    ctx_.files.closeAll();
    return 0;
  }

 private:
  void Help(const char* text) { ShowHelpLine(ctx_, common_.messages, text); }
  void Error(int n) { ShowErrorMessage(ctx_, common_.messages, n); }

  void ChangeOptionPassword() {
    for (;;) {
      ClearOptionFields(s_);
      const int exit = AskOptionNumber(ctx_, common_.editor, common_.messages,
                                       " Número de menú.  F8=consulta.  0=clave de acceso al sistema.",
                                       {{20, "F8"}, {34, "0"}});
      if (backKey(exit)) return;
      const std::string typed = trimRight(common_.editor.editText);
      const std::string text = OptionNumberText(typed);
      s_.color(15, 7);
      s_.printAt(kPanelRow, kNumberColumn, text);
      // A blank number (or nothing chosen in the list) is no number at all.
      const double value = typed.empty() ? -1 : val(text);
      if (value == 0) {
        ChangeSystemPassword();
      } else if (value < 1 || value > kOptionRecordCount) {
        Error(kInvalid);
      } else {
        ChangeOption(static_cast<long>(value));
      }
    }
  }

  // Edits a password in the field of row 12, shown as stars; true when a
  // password was typed. Esc, Up or a field left untouched keep the stored
  // one: nothing is written and nothing shown.
  bool EditPassword(std::string& password) {
    Help(" Clave de acceso.  xxxxx ");
    std::string value = password;
    const int exit = EditPanelField(ctx_, common_.editor, kPasswordColumn, 3, value, EditMask::Stars);
    if (backKey(exit) || !common_.editor.textEdited) {
      ShowPanelValue(s_, kPasswordColumn, password, EditMask::Stars);
      return false;
    }
    password = value;
    return true;
  }

  void ChangeSystemPassword() {
    // The parameters record is changed, never made: without it there is no
    // system password to change.
    if (!ctx_.files.isRegularFile(P::kFile)) {
      Error(kNotFound);
      return;
    }
    auto params = ctx_.files.openRecords(P::kFile, P::kLength);
    if (params->recordCount() < 1) {
      params->close();
      Error(kNotFound);
      return;
    }
    std::string password = params->read(1).get(P::systemPassword);
    s_.color(15, 7);
    s_.printAt(kPanelRow, kDescriptionColumn, "Clave de acceso al sistema");
    ShowPanelValue(s_, kPasswordColumn, password, EditMask::Stars);
    if (EditPassword(password)) {
      // Only the password's bytes change: the record is read again under the
      // lock, so that what others wrote meanwhile stays.
      {
        const RecordFile::Lock lock = params->lock(1);
        Record r = params->read(1);
        r.set(P::systemPassword, password);
        params->write(1, r);
      }
      s_.beep();
      ShowReminder(password);
    }
    password.assign(password.size(), ' ');
    params->close();
  }

  void ChangeOption(long number) {
    const Record r = file_->read(number);
    if (!isOptionInUse(*file_, number, r)) {
      Error(kNotFound);
      return;
    }
    OptionFields fields = optionFieldsOf(r);
    ShowOptionFields(s_, fields);
    if (!EditPassword(fields.password)) return;
    {
      const RecordFile::Lock lock = file_->lock(number);
      Record now = file_->read(number);
      if (!isOptionInUse(*file_, number, now)) {
        Error(kNotFound);  // deleted meanwhile
        return;
      }
      now.set(A::password, fields.password);
      file_->write(number, now);
    }
    s_.beep();
    // A new password of this program's own option is shown too.
    if (number == common_.access.optionNumber) ShowReminder(fields.password);
    fields.password.assign(fields.password.size(), ' ');
  }

  // The box that shows the password just set, until a key.
  void ShowReminder(const std::string& password) {
    SaveScreenToBuffer(s_, common_.screenBuffer);
    DrawSunkenBox(s_, {15, 59, 5, 12});
    s_.color(15, 7);
    const char* lines[] = {" IMPORTANTE ", "Guarde en un", "lugar seguro", "la clave:   ", "   xxxxx    "};
    for (int i = 0; i < 5; ++i) s_.printAt(16 + i, 60, lines[i]);
    s_.color(1, 7);
    s_.printAt(16, 60, " IMPORTANTE ");
    s_.color(4, 7);
    s_.printAt(20, 63, padRight(password, 5));
    ParkCursor(s_);
    ctx_.waitKey();
    RestoreScreenFromBuffer(s_, common_.screenBuffer);
  }

  ProgramContext& ctx_;
  Screen& s_;
  ProgramCommon common_;
  std::shared_ptr<RecordFile> file_;
};

}  // namespace

int McaklvMain(ProgramContext& ctx) { return PasswordChange(ctx).Run(); }

}  // namespace klv
