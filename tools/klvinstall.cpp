// Prepares a data directory before the first run:
//   klvinstall --company NAME --waiters N --plus N [--password-stdin] DIR
//   klvinstall --manager-password
// The system password, and the manager password of the access-password editor
// (seven letters A to Z, kept in the installation settings file KLV_SETTINGS
// as a salted hash), are read from standard input (one line, not shown at a
// terminal), never from the command line, where other users could see them.
// The data directory is made 0750 and each of its files 0640, whatever the
// umask.
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/paths.h"
#include "platform/text.h"
#include "shell/managerpassword.h"
#include "statsdb/install.h"

namespace {

// The terminal's mode while a password is typed without echo, put back on the
// way out, a signal included.
termios savedMode{};
volatile sig_atomic_t echoOff = 0;

void restoreEcho() {
  if (echoOff) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedMode);
  echoOff = 0;
}

void restoreEchoAndDie(int sig) {
  restoreEcho();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// One line of standard input. At a terminal the prompt goes to standard error
// and what is typed is not shown.
std::string readSecretLine(const char* prompt) {
  const bool terminal = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &savedMode) == 0;
  if (terminal) {
    std::cerr << prompt << std::flush;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, restoreEchoAndDie);
    termios quiet = savedMode;
    quiet.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHOE | ECHOK | ECHONL));
    echoOff = 1;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (terminal) {
    restoreEcho();
    std::cerr << '\n';
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

int installManagerPassword() {
  std::string pw = readSecretLine("Manager password (seven letters A to Z): ");
  const auto settings = klv::settingsFromEnvironment();
  const std::string err = klv::InstallManagerPassword(settings, pw);
  pw.assign(pw.size(), ' ');
  if (!err.empty()) {
    std::cerr << "klvinstall: " << err << '\n';
    return 1;
  }
  std::cout << "manager password set in " << settings.string() << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--manager-password") == 0) return installManagerPassword();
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
      std::cerr << "usage: klvinstall --company NAME --waiters N --plus N DIR  (system password on standard input)\n"
                   "       klvinstall --manager-password  (manager password on standard input)\n";
      return 2;
    }
  }
  if (dir.empty()) {
    std::cerr << "klvinstall: no data directory given\n";
    return 2;
  }
  const std::string pw = readSecretLine("System password (1 to 5 characters): ");
  s.systemPassword = klv::cp(pw);
  std::string err = klv::InstallDataDirectory(dir, s);
  if (!err.empty()) {
    std::cerr << "klvinstall: " << err << '\n';
    return 1;
  }
  std::cout << "data directory prepared: " << dir << '\n';
  return 0;
}
