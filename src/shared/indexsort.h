#pragma once
// Sort of a pick list's index file in place with the sort kit, by the index's
// key; every index record ends with its keep mark (16-bit 1).
#include <functional>
#include <string>
#include <string_view>

#include "platform/sortkit.h"

namespace klv {

class ProgramContext;
class RecordFile;

// One program that sorts an index file on drive C:.
struct IndexSortMember {
  std::string_view program;
  std::string_view indexFile;
  int recordLength;
  int keyStart;   // from 1; one ascending text key
  int keyLength;
  // The key items as the list defines them, for a list sorted by more
  // than one key (empty: the one key above).
  std::string_view keyItems = {};
};

// The members: ECAKLV, ESBKLV, MROKLV, PLUKLV, CMNKLV, YETKLV, YENKLV, YGPKLV;
// nullptr for another name.
const IndexSortMember* indexSortMemberOf(std::string_view program);

// "C:" and the index file's name.
std::string indexSortFileName(const IndexSortMember& m);
// What follows the two file names in the sort specification string.
std::string sortSpecificationTail(const IndexSortMember& m);
// The whole specification text handed to the sort kit.
std::string sortSpecification(const IndexSortMember& m);

using SortKitCall = std::function<SortResult(std::string_view specification, const Paths& paths)>;
inline SortResult callSortKit(std::string_view specification, const Paths& paths) {
  return runSortKit(specification, paths);
}

// Closes the file (the program held it open while writing it), sorts it in
// place by the whole specification text and on success runs the program's
// open routine. A failed sort shows the error line at the cursor (and on
// standard error when no one is at the terminal), closes all files and ends
// the program with a non-zero status.
SortResult SortFileInPlace(ProgramContext& ctx, std::string_view specification, RecordFile& file,
                           const std::function<void()>& openFile, const SortKitCall& kit = callSortKit);

// Closes the index (the program held it open while writing it), sorts it, and
// on success runs the program's index-open routine and returns the record
// count (0 to 65535). A failed sort shows the error line at the cursor, closes
// all files and ends the program.
long SortIndexFile(ProgramContext& ctx, const IndexSortMember& m, RecordFile& index,
                   const std::function<void()>& openIndexFile, const SortKitCall& kit = callSortKit);

// A 16-bit count as the kit returns it (above 32767 it comes back negative).
inline long unsignedCount(std::int16_t count) { return count < 0 ? count + 65536L : count; }

}  // namespace klv
