// tovra_e2e_code_page: calls the saver's own system queries against the real system
// (here Wine) and prints what they give.
//   read-registry-text ROOT SUB_KEY VALUE [ROOT SUB_KEY VALUE ...]
//     ReadRegistryText for each triple (ROOT in hexadecimal, e.g. 80000001), one line
//     per call: "text=" and the result, each code unit outside printable ASCII (and the
//     backslash) as \uXXXX, so that blanks, terminators and raw bytes stay visible.
//   read-platform-id
//     ReadPlatformId, then "platform_id=" and the PlatformId it kept.
#include <cstdio>
#include <cwchar>
#include <string>

#include "code_page/escaped_text.h"
#include "saver/code_page.h"

namespace {

std::u16string Utf16(const wchar_t* text) {  // wchar_t is UTF-16 on Windows
  return std::u16string(reinterpret_cast<const char16_t*>(text), std::wcslen(text));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wcscmp(argv[1], L"read-platform-id") == 0) {
    tovra::CodePage::ReadPlatformId();
    std::printf("platform_id=%ld\n", static_cast<long>(tovra::CodePage::PlatformId));
    return 0;
  }
  if (argc < 5 || std::wcscmp(argv[1], L"read-registry-text") != 0 || (argc - 2) % 3 != 0) {
    std::puts("error usage: tovra_e2e_code_page read-registry-text ROOT SUB_KEY VALUE"
              " [ROOT SUB_KEY VALUE ...] | read-platform-id");
    return 2;
  }
  for (int i = 2; i + 2 < argc; i += 3) {
    const auto root = static_cast<std::uint32_t>(std::wcstoul(argv[i], nullptr, 16));
    const std::u16string text =
        tovra::CodePage::ReadRegistryText(root, Utf16(argv[i + 1]), Utf16(argv[i + 2]));
    std::printf("text=%s\n", tovra::e2e::Escaped(text).c_str());
  }
  return 0;
}
