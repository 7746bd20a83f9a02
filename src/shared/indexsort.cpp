/*
 * Sorts index files in place with the sort kit. SortIndexFile builds the specification text from
 * the member it is given; SortFileInPlace then closes the file, runs the kit and either calls the
 * caller's open routine or reports the error and ends the program by throwing ProgramEnd.
 */
#include "shared/indexsort.h"

#include <array>
#include <cstdio>

#include "platform/basic.h"
#include "platform/context.h"

namespace klv {
namespace {

constexpr std::array<IndexSortMember, 8> kMembers{{
    {"ECAKLV", "024KLV.KLV", 12, 1, 2},
    {"ESBKLV", "025KLV.KLV", 13, 1, 3},
    {"MROKLV", "022KLV.KLV", 14, 1, 4},
    {"PLUKLV", "026KLV.KLV", 15, 1, 5},
    {"CMNKLV", "061KLV.KLV", 54, 5, 7},
    {"YETKLV", "O22IND.KLV", 40, 1, 4},
    {"YENKLV", "O22IND.KLV", 40, 5, 24},
    // By group, then by waiter number.
    {"YGPKLV", "O22IND.KLV", 40, 37, 2, "37\\2\\A\\A\\1\\4\\A\\A\\"},
}};

std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

const IndexSortMember* indexSortMemberOf(std::string_view program) {
  for (const auto& m : kMembers)
    if (m.program == program) return &m;
  return nullptr;
}

std::string indexSortFileName(const IndexSortMember& m) { return "C:" + std::string(m.indexFile); }

// For ECAKLV (length 12, key 1, 2) this gives \0\12\N\N\0\01\02\A\A\0\Y\D\11\2\I\E\0\0. Key
// numbers are padded to two digits, the record length is not.
std::string sortSpecificationTail(const IndexSortMember& m) {
  std::string s = "\\0\\" + std::to_string(m.recordLength) + "\\N\\N\\0\\";
  if (m.keyItems.empty())
    s += twoDigits(m.keyStart) + "\\" + twoDigits(m.keyLength) + "\\A\\A\\";
  else
    s += m.keyItems;
  // recordLength - 1 is where the two-byte keep mark at the record's end begins: 11 in a record of
  // 12.
  s += "0\\Y\\D\\" + std::to_string(m.recordLength - 1) + "\\2\\I\\E\\0\\0";
  return s;
}

std::string sortSpecification(const IndexSortMember& m) {
  std::string name = indexSortFileName(m);
  // The same name stands for both files, which makes the sort replace the index itself.
  return "2\\1\\0\\0\\" + name + "\\" + name + sortSpecificationTail(m);
}

SortResult SortFileInPlace(ProgramContext& ctx, std::string_view specification, RecordFile& file,
                           const std::function<void()>& openFile, const SortKitCall& kit) {
  // The kit finds the file by the name in the text, so what the program wrote has to be on disk
  // before it runs.
  file.close();
  SortResult r = kit(specification, ctx.paths);
  if (r.error == 0) {
    if (openFile) openFile();
    return r;
  }
  std::string line = "*** ERROR AL ORDENAR ARCHIVO INDICE ...VERFIFIQUE QUE HAYA ESPACIO SUFICIENTE" + strInt(r.error);
  ctx.screen.newLine();
  ctx.screen.print(line);
  ctx.screen.newLine();
  ctx.echoMessage(line);
  ctx.files.closeAll();
  throw ProgramEnd{1};
}

long SortIndexFile(ProgramContext& ctx, const IndexSortMember& m, RecordFile& index,
                   const std::function<void()>& openIndexFile, const SortKitCall& kit) {
  // A count of 40000 arrives as -25536 and is returned as 40000.
  return unsignedCount(SortFileInPlace(ctx, sortSpecification(m), index, openIndexFile, kit).count);
}

}  // namespace klv
