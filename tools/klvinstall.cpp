// Prepares a data directory before the first run:
//   klvinstall --company NAME --waiters N --plus N [--password-stdin] DIR
// The system password is read from standard input (one line), never from the
// command line, where other users could see it.
#include <cstring>
#include <iostream>
#include <string>

#include "platform/text.h"
#include "statsdb/install.h"

int main(int argc, char** argv) {
  klv::InstallSettings s;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--company")
      s.companyName = klv::cp(value());
    else if (a == "--waiters")
      s.waiterCapacity = std::atol(value().c_str());
    else if (a == "--plus")
      s.pluCapacity = std::atol(value().c_str());
    else if (a == "--password-stdin")
      ;  // the only way the password is taken
    else if (!a.empty() && a[0] != '-' && dir.empty())
      dir = a;
    else {
      std::cerr << "usage: klvinstall --company NAME --waiters N --plus N DIR  (system password on standard input)\n";
      return 2;
    }
  }
  if (dir.empty()) {
    std::cerr << "klvinstall: no data directory given\n";
    return 2;
  }
  std::string pw;
  std::getline(std::cin, pw);
  if (!pw.empty() && pw.back() == '\r') pw.pop_back();
  s.systemPassword = klv::cp(pw);
  std::string err = klv::InstallDataDirectory(dir, s);
  if (!err.empty()) {
    std::cerr << "klvinstall: " << err << '\n';
    return 1;
  }
  std::cout << "data directory prepared: " << dir << '\n';
  return 0;
}
