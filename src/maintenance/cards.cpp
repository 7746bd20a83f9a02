/*
 * Edits one waiter card at a time: the number is typed or picked from a list, the card is looked
 * up, its name, short name and group pass through a small step machine, and the result is written
 * back under a record lock. Edited values stay in local variables until the save, so an abandoned
 * card leaves the file as it was. Leaving the number prompt ends the program; leaving a later
 * prompt goes back one place. The lists run as child programs and answer through a one-record pick
 * file, written before the child starts and read after it ends.
 */
#include "maintenance/cards.h"

#include "maintenance/common.h"
#include "maintenance/records.h"
#include "platform/basic.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shared/fieldprompt.h"
#include "shared/frame.h"
#include "shared/records.h"
#include "shared/savechoice.h"
#include "shared/search.h"
#include "shared/startup.h"
#include "statsdb/records.h"

namespace klv {

namespace {

// The card's fields as fields of the one prompt, at column 20.
FieldSpec cardField(int row, int length, FieldKind kind, const char* help, std::vector<HelpKey> keys = {}) {
  return {.row = row, .column = 20, .length = length, .kind = kind, .help = cp(help), .keys = std::move(keys)};
}
// Each key mark is one more than the place of its word in the help text counted from 1: F8 is the
// 12th character and is marked 13, ESC the 60th and marked 61. Rewording the help means moving the
// marks.
const FieldSpec kNumberField =
    cardField(7, 4, FieldKind::Digits, " Tarjeta.  F8=por número.  F9=por nombre.  F10=por grupo.  ESC=terminar.",
              {{13, "F8"}, {29, "F9"}, {45, "F10"}, {61, "ESC"}});
const FieldSpec kNameField = cardField(10, 24, FieldKind::Text, " Nombre completo. ");
const FieldSpec kShortNameField = cardField(11, 8, FieldKind::Text, " Nombre corto.  Apodo.");
const FieldSpec kGroupField =
    cardField(14, 2, FieldKind::Digits, " Grupo al que pertenece el mesero.  00 al 99.", {{38, "00"}, {44, "99"}});

// The lists of F8, F9 and F10.
const char* listOf(int exitKey) {
  // Null for any other exit key tells editOneCard to take the typed text as the number.
  switch (exitKey) {
    case key::F8: return "YETKLV";
    case key::F9: return "YENKLV";
    case key::F10: return "YGPKLV";
  }
  return nullptr;
}

class CardEditor {
 public:
  explicit CardEditor(ProgramContext& ctx) : ctx_(ctx), s_(ctx.screen) {}

  int run() {
    // Comes first because drawScreen needs the workday, and the prompts need the editor and
    // message fields, in common_.
    StartMenuProgram(ctx_, common_, {.program = "AEMKLV", .optionNumber = optionNumberOf("AEMKLV")});
    auto parameters = OpenExistingRecords(ctx_, ParametersRecord::kFile, ParametersRecord::kLength);
    cards_ = OpenExistingRecords(ctx_, WaiterCardRecord::kFile, WaiterCardRecord::kLength);
    if (parameters) waiterCount_ = readParameters(*parameters).waiterCount;
    drawScreen();
    if (!parameters) {
      // Without the parameters record the number of cards to search is unknown, so the program
      // ends after the message. A missing card file is met later: findCard then finds nothing.
      ShowErrorMessage(ctx_, common_.messages, msg::NotFound);
    } else {
      while (editOneCard()) {
      }
    }
    ctx_.files.closeAll();
    return 0;
  }

 private:
  void drawScreen() {
    DrawBaseScreen(s_);
    DrawScreenHeader(s_, common_.workday, {"ANALISIS DE VENTAS", "Tarjetas"});
    // A box starts one row above and one column left of its field: the field at row 7, column 20
    // has its box at 6, 19. The second box holds two rows, for both names.
    DrawSunkenBox(s_, {6, 19, 1, 4});
    DrawSunkenBox(s_, {9, 19, 2, 24});
    DrawSunkenBox(s_, {13, 19, 1, 2});
    s_.color(0, 7);
    s_.printAt(7, 3, cp("Número tarjeta"));
    s_.printAt(10, 3, "Nombre completo");
    s_.printAt(11, 3, "Nombre corto");
    s_.printAt(14, 3, "Grupo meseros");
  }

  void show(int row, std::string_view text) { ShowAt(s_, row, 20, text); }

  // The field edited in white on blue from its stored text (empty when it
  // is all blanks); the exit key.
  int edit(const FieldSpec& f, const std::string& start) {
    return EditField(ctx_, common_.editor, common_.messages, f, trimRight(start).empty() ? std::string() : start);
  }


  // The first card in use with the number among records 1 to waiterCount.
  long findCard(const std::string& number) {
    // 0 means not found, as records count from 1.
    if (!cards_) return 0;
    RecordSearchFields f;
    f.searchCode = number;
    f.recordCount = RecordsToWalk(waiterCount_, *cards_);
    FindWaiterRecord(*cards_, f);
    return f.foundRecord;
  }

  // One pass of the card loop; false when the user ends the program.
  bool editOneCard() {
    for (int row : {7, 10, 11, 14}) show(row, std::string(row == 7 ? 4 : row == 10 ? 24 : row == 11 ? 8 : 2, ' '));
    std::string number;
    long found = 0;
    for (;;) {
      int k = edit(kNumberField, "");
      if (LeavesPrompt(k)) return false;
      if (const char* list = listOf(k)) {
        number = PickWaiterCard(ctx_, list);
        // Nothing was chosen in the list: back to the prompt without a message.
        if (number.empty()) continue;
      } else {
        number = common_.editor.editText;
        // Card numbers are compared as four places, so "12" is looked up as "0012" and an empty
        // entry as "0000".
        if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
      }
      found = findCard(number);
      if (found) break;
      ShowErrorMessage(ctx_, common_.messages, msg::NotFound);
    }
    Record card = cards_->read(found);
    std::string name = card.get(WaiterCardRecord::name), shortName = card.get(WaiterCardRecord::shortName);
    // storedGroup keeps the value in the file for the range test below, while group follows the
    // answers and is what gets saved.
    const std::int16_t storedGroup = card.i16(WaiterCardRecord::waiterGroup);
    std::string groupText = GroupText(storedGroup);
    std::int16_t group = storedGroup;
    show(7, number);
    show(10, name);
    // 8 characters and 16 blanks cover the 24 columns of the box the two names share.
    show(11, shortName + std::string(16, ' '));
    show(14, groupText);

    // Each step takes one field and names the next, which lets the user walk backwards without
    // losing what was entered.
    enum class Step { Name, ShortName, Group, Save };
    Step step = Step::Name;
    for (;;) {
      switch (step) {
        case Step::Name: {
          if (LeavesPrompt(edit(kNameField, name))) return true;  // the card is abandoned
          name = padRight(common_.editor.editText, 24);
          show(10, name);
          step = Step::ShortName;
          break;
        }
        case Step::ShortName: {
          if (LeavesPrompt(edit(kShortNameField, shortName))) {
            // The text under edit is dropped and the last accepted one shown again.
            show(11, shortName);
            step = Step::Name;
            break;
          }
          shortName = padRight(common_.editor.editText, 8);
          show(11, shortName);
          step = Step::Group;
          break;
        }
        case Step::Group: {
          if (LeavesPrompt(edit(kGroupField, groupText))) {
            show(14, groupText);
            step = Step::ShortName;
            break;
          }
          std::string answer = common_.editor.editText;
          // A stored group outside 0-99 shows cut to two places; taking that
          // cut text back would change the group unasked.
          bool storedOutOfRange = storedGroup < 0 || storedGroup > 99;
          // With 123 stored the prompt shows "12"; an unchanged "12" is refused and the step
          // repeats. Once a different group has been accepted, group differs from storedGroup and
          // the test no longer applies.
          if (storedOutOfRange && group == storedGroup && answer == GroupText(storedGroup)) {
            ShowErrorMessage(ctx_, common_.messages, msg::Invalid);
            break;
          }
          // An empty answer means group 0, and "5" becomes "05", the form GroupText gives.
          if (answer.empty()) answer = "00";
          if (answer.size() == 1) answer.insert(0, "0");
          groupText = answer;
          group = static_cast<std::int16_t>(val(answer));
          show(14, groupText);
          step = Step::Save;
          break;
        }
        case Step::Save:
          switch (AskSaveChoice(ctx_, common_)) {
            case SaveDecision::Back: step = Step::Group; break;
            case SaveDecision::Cancel: return true;
            default:
              save(found, number, name, shortName, group);
              return true;
          }
          break;
      }
    }
  }

  // Only the editor's fields change, in the card as it is now: the year arrays
  // a day close accumulated meanwhile stay.
  void save(long record, const std::string& number, const std::string& name, const std::string& shortName,
            std::int16_t group) {
    namespace W = WaiterCardRecord;
    {
      // The lock is taken before the card is read again, so nothing can be written between this
      // read and the write. The inner block releases it before the beep.
      RecordFile::Lock lock = cards_->lock(record);
      Record card = cards_->read(record);
      card.set(W::waiterNumber, number);
      card.set(W::name, name);
      card.set(W::shortName, shortName);
      card.setI16(W::waiterGroup, 0, group);
      cards_->write(record, card);
    }
    s_.beep();
  }

  ProgramContext& ctx_;
  Screen& s_;
  ProgramCommon common_;
  std::shared_ptr<RecordFile> cards_;
  float waiterCount_ = 0;
};

}  // namespace

std::string PickWaiterCard(ProgramContext& ctx, const std::string& listProgram) {
  namespace P = WaiterPickRecord;
  Record pick(P::kLength, ' ');
  pick.setI16(P::listRow, 0, 10);
  pick.setI16(P::listColumn, 0, 20);
  // Cleared beforehand, so a list that ends without answering counts as nothing chosen.
  pick.setI16(P::pickResult, 0, 0);
  auto f = ctx.files.openRecords(P::kFile, P::kLength);
  f->write(1, pick);
  // Closed before the child runs, because the list opens the same file itself; it is opened anew
  // to read the answer.
  f->close();
  ctx.runChild(listProgram);
  f = ctx.files.openRecords(P::kFile, P::kLength);
  pick = f->read(1);
  f->close();
  return pick.i16(P::pickResult) == 1 ? pick.get(P::waiterNumber) : std::string();
}

int AemklvMain(ProgramContext& ctx) { return CardEditor(ctx).run(); }

}  // namespace klv
