// Shows item-report in this console at each code page given and reads the screen back: the
// identifier must appear as its five Cyrillic letters whatever the code page, since the
// program hands the console UTF-16 text. Also checks what a console write reports.
//   console-probe ITEM-REPORT CODE-PAGE...
// Needs a console of its own: under Wine, run it on a pseudo-terminal (script -qec ...).

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backend.hpp"

namespace {

constexpr std::wstring_view kFieldLine = L"\u0421\u0438\u043d\u0438\u0439 3 5 207";
constexpr std::wstring_view kCostLine = L"15";
constexpr DWORD kRunTimeout = 60000;  // milliseconds

void Report(std::string_view message) {
  DWORD written = 0;
  const std::string line = "console-probe: " + std::string(message) + "\n";
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written,
            nullptr);
}

// Blanks the whole screen buffer and puts the cursor home, so that what follows starts there.
bool ClearScreen(HANDLE console, const CONSOLE_SCREEN_BUFFER_INFO& info) {
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD done = 0;
  return FillConsoleOutputCharacterW(console, L' ', cells, {0, 0}, &done) != 0 &&
         SetConsoleCursorPosition(console, {0, 0}) != 0;
}

// The text of a screen row, without the blanks that fill it up.
std::wstring Row(HANDLE console, SHORT width, SHORT row) {
  std::wstring text(static_cast<std::size_t>(width), L' ');
  DWORD read = 0;
  if (ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(width), {0, row},
                                  &read) == 0) {
    return L"<unreadable>";
  }
  text.resize(read);
  text.erase(text.find_last_not_of(L' ') + 1);
  return text;
}

// The text in ASCII, whatever the code page that shows it: U+XXXX for any other character.
std::string Describe(const std::wstring& text) {
  std::string ascii;
  for (const wchar_t c : text) {
    if (c >= L' ' && c <= L'~') {
      ascii += static_cast<char>(c);
    } else {
      std::array<char, 8> code{};
      std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(c));
      ascii += code.data();
    }
  }
  return ascii;
}

bool RunProgram(const char* program) {
  std::string commandLine = std::string("\"") + program + "\"";
  STARTUPINFOA startUp{};
  startUp.cb = sizeof startUp;
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startUp, &process) == 0) {
    Report("cannot start " + std::string(program));
    return false;
  }
  CloseHandle(process.hThread);
  const bool ended = WaitForSingleObject(process.hProcess, kRunTimeout) == WAIT_OBJECT_0;
  DWORD status = 1;
  if (!ended) {
    TerminateProcess(process.hProcess, 1);
    Report("the program did not end in time");
  } else {
    GetExitCodeProcess(process.hProcess, &status);
    if (status != 0) {
      Report("the program ended with status " + std::to_string(status));
    }
  }
  CloseHandle(process.hProcess);
  return ended && status == 0;
}

bool CheckAt(HANDLE console, const char* program, UINT codePage) {
  const std::string where = " at code page " + std::to_string(codePage);
  if (SetConsoleOutputCP(codePage) == 0 || GetConsoleOutputCP() != codePage) {
    Report("cannot set the console's output code page" + where);
    return false;
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(console, &info) == 0 || !ClearScreen(console, info)) {
    Report("cannot clear the screen" + where);
    return false;
  }
  if (!RunProgram(program)) {
    return false;
  }
  bool good = true;
  const std::wstring first = Row(console, info.dwSize.X, 0);
  const std::wstring second = Row(console, info.dwSize.X, 1);
  if (first != kFieldLine || second != kCostLine) {
    Report("the screen shows \"" + Describe(first) + "\" and \"" + Describe(second) + "\"" + where);
    good = false;
  }

  // A write that takes the whole line reports its bytes, not its UTF-16 units.
  constexpr std::string_view kLine = "\xd0\xa1\xd0\xb8\xd0\xbd\xd0\xb8\xd0\xb9 3 5 207\n";
  const platform::win32::Output output = platform::win32::SettleOutput(console);
  if (output.kind != platform::win32::Output::Kind::kConsole) {
    Report("the console is not taken for one" + where);
    return false;
  }
  const platform::WriteResult result = platform::win32::Write(output, kLine);
  if (result.count != kLine.size() || result.error) {
    Report("a console write reports " + std::to_string(result.count) + " bytes and \"" +
           result.error.message() + "\"" + where);
    good = false;
  }
  return good;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    Report("usage: console-probe ITEM-REPORT CODE-PAGE...");
    return 2;
  }
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(console, &mode) == 0) {
    Report("standard output is not a console");
    return 2;
  }
  bool good = true;
  for (int i = 2; i < argc; ++i) {
    good = CheckAt(console, argv[1], static_cast<UINT>(std::strtoul(argv[i], nullptr, 10))) && good;
  }
  return good ? 0 : 1;
}
