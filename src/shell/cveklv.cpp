/*
 * Maintains the menu options' records (menu path, description, password, program) behind the
 * manager password. Run starts the program, checks that password, opens the file and then loops
 * over option numbers. For each number the entry is created, modified or deleted. number_ and
 * fields_ carry the current entry from the prompt to WriteRecord, which needs file_ open and
 * number_ set.
 */
#include "shell/cveklv.h"

#include <memory>
#include <thread>

#include "platform/basic.h"
#include "platform/text.h"
#include "shared/frame.h"
#include "shared/records.h"
#include "shared/screencopy.h"
#include "shared/startup.h"
#include "shell/managerpassword.h"
#include "shell/optionpanel.h"
#include "shell/passwordfile.h"

namespace klv {
namespace {

namespace A = AccessPasswordRecord;

constexpr int kInvalid = 8;     // "Invalido..."
constexpr int kNoSpace = 2;     // "No hay espacio"
constexpr int kManagerRow = 7;  // the manager-password field: columns 3 to 9

bool backKey(int exit) { return exit == exitkey::Esc || exit == exitkey::Up; }

// The refusals before the manager password is asked.
const char* refusalOf(ManagerPasswordState state) {
  switch (state) {
    case ManagerPasswordState::Missing: return "No hay clave gerencial instalada...";
    case ManagerPasswordState::Damaged: return "La clave gerencial instalada está dañada...";
    case ManagerPasswordState::Unsafe: return "Otros pueden modificar la clave gerencial...";
    case ManagerPasswordState::Unreadable: return "No se puede leer la clave gerencial instalada...";
    case ManagerPasswordState::Weak: return "La clave gerencial instalada usa un método inseguro...";
    case ManagerPasswordState::Ready: break;
  }
  // Ready ends here: null tells CheckManagerPassword that it may ask for the password.
  return nullptr;
}

// One row of the entry form. The member pointer says which string of OptionFields the row edits,
// so EditFields can treat all rows alike.
struct EditorFieldSpec {
  int column;
  int kind;
  const char* help;
  EditMask mask;
  std::string OptionFields::*value;
};

// The four fields of an entry, in order; Esc or Up goes back one field, at the
// first it abandons the entry.
const EditorFieldSpec kEntryFields[] = {
    {kMenuPathColumn, 2, " Opción de menú. 9.9.9.9 ", EditMask::None, &OptionFields::menuPath},
    {kDescriptionColumn, 3, " Descripción.  SSS MMM xxxxxxxxxxxxxxxxxxxxxx ", EditMask::None,
     &OptionFields::description},
    {kPasswordColumn, 3, " Clave de acceso.  xxxxx ", EditMask::Stars, &OptionFields::password},
    {kProgramColumn, 3, " Programa.  xxxxxx ", EditMask::None, &OptionFields::programName},
};

// One run of the editor. Its destructor body runs before common_ is destroyed, so the error
// handler is removed while the fields it refers to still exist.
class PasswordEditor {
 public:
  PasswordEditor(ProgramContext& ctx, const CveklvOptions& options) : ctx_(ctx), s_(ctx.screen), options_(options) {}
  // The handler works on this program's fields: it goes when they go.
  ~PasswordEditor() { ctx_.errors.uninstall(); }

  int Run() {
    StartMenuProgram(ctx_, common_, {"CVEKLV", optionNumberOf("CVEKLV")});
    // Done before DrawScreen, which hands the workday to the screen header.
    WidenWorkYear(common_.workday);
    DrawScreen();
    if (!CheckManagerPassword()) {
      ctx_.files.closeAll();
      // 1 when the installed manager password cannot be used, 0 when the user backs out or types a
      // wrong one.
      return status_;
    }
    s_.color(15, 7);
    // Clears rows 6 to 8, columns 2 to 10: the password box with its frame, and the stars in it.
    for (int row = 6; row <= 8; ++row) s_.printAt(row, 2, std::string(9, ' '));
    // A missing password file is made as the installation makes it, whole.
    if (!ctx_.files.exists(A::kFile)) InitialisePasswordFile(ctx_.files);
    file_ = ctx_.files.openRecords(A::kFile, A::kLength);
    EditAccessPasswords();
    ctx_.files.closeAll();
    return 0;
  }

 private:
  void DrawScreen() {
    DrawBaseScreen(s_);
    DrawScreenHeader(s_, common_.workday, {"ANALISIS DE VENTAS", "Alta de claves"});
    DrawSunkenBox(s_, {6, 2, 1, 7});
    DrawOptionPanel(s_);
  }

  void Help(const char* text, std::initializer_list<HelpKeyMark> marks = {}) {
    ShowHelpLine(ctx_, common_.messages, text, marks);
  }
  void Error(int n) { ShowErrorMessage(ctx_, common_.messages, n); }

  // The message of a refusal at the manager-password field, a bell, and the end.
  bool Refuse(const char* text, int status) {
    s_.color(15, 7);
    s_.printAt(kManagerRow, 12, cp(text));
    s_.beep();
    ctx_.echoMessage(cp(text));
    status_ = status;
    return false;
  }

  // Seven characters, none of them shown; one try.
  bool CheckManagerPassword() {
    const ManagerPassword manager = ReadManagerPassword(ctx_.paths.settings);
    if (const char* refusal = refusalOf(manager.state)) return Refuse(refusal, 1);
    Help(" Clave gerencial para crear claves.");
    s_.color(15, 1);
    s_.printAt(kManagerRow, 3, std::string(kManagerPasswordLength, ' '));
    std::string typed(kManagerPasswordLength, ' ');
    EditorCommon& ed = common_.editor;
    // Each pass edits one character at column 2 + i, so positions 1 to 7 use columns 3 to 9. The
    // step is in the body because going back lowers i.
    for (int i = 1; i <= kManagerPasswordLength;) {
      const int exit = EditAt(ctx_, ed, {.row = kManagerRow, .column = 2 + i, .length = 1, .kind = 3}, {},
                              EditorOptions{EditorBuild::Current, EditMask::Blank});
      const std::string got = ed.editText;
      // The editor is shared with the later prompts, so the typed character is taken out of it at
      // once.
      ed.editText.clear();
      // Backing out of the first position ends the program with status 0 and no message.
      if (backKey(exit) && i == 1) {
        status_ = 0;
        return false;
      }
      s_.color(15, 1);
      s_.printAt(kManagerRow, 2 + i, "*");
      if (backKey(exit)) {
        // Going back leaves typed as it is; the earlier character is replaced when its position is
        // entered again.
        --i;
        continue;
      }
      // An empty answer counts as a blank, so typed keeps its full length.
      typed[static_cast<std::size_t>(i - 1)] = got.empty() ? ' ' : got[0];
      ++i;
    }
    // The result is kept in a variable because typed is blanked before the result is used.
    const bool right = manager.matches(typed);
    typed.assign(typed.size(), ' ');
    if (!right) {
      // A guesser gets one answer every couple of seconds, however many run at
      // once: the refusal comes after the wait.
      std::this_thread::sleep_for(options_.wrongPasswordPause);
      return Refuse("Clave Inválida...No autorizado...", 0);
    }
    return true;
  }

  void EditAccessPasswords() {
    for (;;) {
      ClearOptionFields(s_);
      // Starts each entry empty, so a new option does not inherit the values of the one before.
      fields_ = OptionFields{};
      const int exit = AskOptionNumber(ctx_, common_.editor, common_.messages,
                                       " Número de menú.  F1=autoasignado.  F8=consulta.", {{20, "F1"}, {38, "F8"}});
      if (backKey(exit)) return;
      if (exit == exitkey::F1) {
        number_ = FirstFreeRecord();
        // 0 means that all records are in use; record numbers start at 1.
        if (number_ == 0) {
          Error(kNoSpace);
          continue;
        }
        ShowNumber(OptionNumberText(std::to_string(number_)));
      } else {
        const std::string text = OptionNumberText(common_.editor.editText);
        ShowNumber(text);
        const double value = val(text);
        // The range is tested on the double, so the cast to long below cannot overflow.
        if (value < 1 || value > kOptionRecordCount) {
          Error(kInvalid);
          continue;
        }
        number_ = static_cast<long>(value);
        const Record r = file_->read(number_);
        // A number not in use skips the delete question and goes straight to the empty fields.
        if (isOptionInUse(*file_, number_, r)) {
          fields_ = optionFieldsOf(r);
          ShowOptionFields(s_, fields_);
          const DeleteAnswer answer = AskDelete();
          if (answer == DeleteAnswer::Back) continue;
          if (answer == DeleteAnswer::Delete) {
            // Deleting overwrites the record with a free one, so the other options keep their
            // numbers and F1 can offer this one again.
            WriteRecord(FreeOptionRecord());
            s_.beep();
            continue;
          }
        }
      }
      // Until this succeeds the changes are in fields_ alone; abandoning the entry leaves the file
      // untouched.
      if (EditFields()) {
        WriteRecord(optionRecordOf(fields_));
        s_.beep();
      }
    }
  }

  void ShowNumber(const std::string& text) { ShowAt(s_, kPanelRow, kNumberColumn, text); }

  long FirstFreeRecord() {
    for (long r = 1; r <= kOptionRecordCount; ++r)
      if (!isOptionInUse(*file_, r, file_->read(r))) return r;
    return 0;
  }

  enum class DeleteAnswer { Back, Delete, Modify };
  // The shared buffer holds one screen copy, so nothing between the save and the restore may save
  // into it again.
  DeleteAnswer AskDelete() {
    SaveScreenToBuffer(s_, common_.screenBuffer);
    DrawRaisedBox(s_, {6, 16, 3, 10});
    DrawSunkenBox(s_, {7, 17, 1, 1});
    s_.color(0, 7);
    s_.printAt(8, 21, "1=baja");
    Help(" 1=borrar registro.  Enter=modificar.  Esc=regresar", {{3, "1"}, {23, "Enter"}, {41, "Esc"}});
    const int exit = EditAt(ctx_, common_.editor, {.row = 8, .column = 18, .length = 1, .kind = 1});
    // Restoring touches the screen, not the editor, so editText can still be read afterwards.
    RestoreScreenFromBuffer(s_, common_.screenBuffer);
    if (backKey(exit)) return DeleteAnswer::Back;
    // Any answer but "1" means modify, an empty one with Enter included.
    return common_.editor.editText == "1" ? DeleteAnswer::Delete : DeleteAnswer::Modify;
  }

  // The four fields; false when the entry is abandoned at the first.
  bool EditFields() {
    const int count = static_cast<int>(std::size(kEntryFields));
    for (int i = 0; i < count;) {
      const EditorFieldSpec& f = kEntryFields[i];
      Help(f.help);
      const int exit = EditPanelField(ctx_, common_.editor, f.column, f.kind, fields_.*f.value, f.mask);
      if (backKey(exit)) {
        if (i == 0) return false;
        // Back from the third field (i = 2) reopens the second (i = 1); from the first, the test
        // above has already returned false.
        --i;
        continue;
      }
      ++i;
    }
    return true;
  }

  // The whole record under a lock on it (past the file's end, with the free
  // records before it).
  void WriteRecord(const Record& r) {
    // The lock is a local object that lives to the end of the function, so the write happens while
    // it is held.
    const RecordFile::Lock lock = file_->lock(number_);
    WriteOptionRecord(*file_, number_, r);
  }

  ProgramContext& ctx_;
  Screen& s_;
  CveklvOptions options_;
  ProgramCommon common_;
  // Null until Run opens the file, after the manager password has been accepted.
  std::shared_ptr<RecordFile> file_;
  // The record being edited, 1 to kOptionRecordCount whenever WriteRecord is called; 0 when F1
  // found none free.
  long number_ = 0;
  OptionFields fields_;
  int status_ = 0;
};

}  // namespace

// The editor is a temporary: it is destroyed, and the error handler uninstalled, before the status
// reaches the caller.
int RunPasswordEditor(ProgramContext& ctx, const CveklvOptions& options) { return PasswordEditor(ctx, options).Run(); }

int CveklvMain(ProgramContext& ctx) { return RunPasswordEditor(ctx, CveklvOptions{}); }

}  // namespace klv
