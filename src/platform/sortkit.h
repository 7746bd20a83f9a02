#pragma once
// The sort kit: sorts a file of fixed-length records in place by the keys of a
// sort specification string and returns an error number (0 = sorted) and the
// record count (16-bit: a count above 32767 comes back negative).
//
// Specification: fields each followed by "\":
//   2\1\0\0\ <input file>\ <output file>\ 0\ <record length>\ N\N\0\ then
//   per key: start\ length\ order (A/D)\ type (A text, S single, D double)\ ;
//   then 0\ and the selection Y\D\ <position>\2\I\E\0\0 (the records whose two
//   bytes at <position> hold the integer 1 are kept; every record the callers
//   write holds it).
// Text keys compare byte-wise, single and double keys as numbers; the sort is
// stable; a failed sort leaves the file as it was. The sorted file replaces the
// old one by a rename, synced to disk first unless it is on drive C: (work files
// rebuilt by their programs).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace klv {

struct SortKey {
  int start = 1;   // position from 1
  int length = 1;  // bytes
  bool descending = false;
  char type = 'A';  // 'A' text, 'S' single, 'D' double
};

struct SortSpec {
  std::string input, output;  // DOS names
  int recordLength = 0;
  std::vector<SortKey> keys;
  int selectPosition = 0;  // 0 = keep every record
};

// Parses a specification; false when it is malformed.
bool parseSortSpec(std::string_view text, SortSpec& out);

struct SortResult {
  std::int16_t error = 0;
  std::int16_t count = 0;
};

namespace sorterr {
inline constexpr std::int16_t BadSpec = 1, NoInput = 2, BadLength = 3, NoSpace = 4, WriteFailed = 5;
}

// The records of bytes (whole records of spec.recordLength) that the selection
// keeps, in the order of the keys: what the kit writes to its output.
std::vector<std::uint8_t> sortedRecords(const SortSpec& spec, std::span<const std::uint8_t> bytes);
// The same as record indexes (from 0) into bytes: sortedRecords is the
// records at these indexes, one after another.
std::vector<std::uint32_t> sortedOrder(const SortSpec& spec, std::span<const std::uint8_t> bytes);

// A file sorted in place that is already in order, with every record kept, is
// left as it is.
SortResult runSortKit(std::string_view specification, const Paths& paths);

}  // namespace klv
