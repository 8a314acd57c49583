// The built program: ASLR and DEP in its headers, only system DLLs imported, DLL loading
// restricted at start, and its manifest, version and icon resources; both released exes
// stripped and small.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// An unset variable and a file that cannot be opened both give an empty vector: a stream that
// failed to open yields no characters. Callers therefore test for empty before they touch a
// header.
std::vector<uint8_t> ReadExe(const char* variable = "MAVEK_EXE") {
  const char* path = std::getenv(variable);
  if (!path) return {};
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads a 64-bit executable as it lies on disk, not as the loader maps it, so relative virtual
// addresses go through Offset before use. nt points into bytes, so bytes must keep its buffer
// after construction.
struct Pe {
  std::vector<uint8_t> bytes;
  const IMAGE_NT_HEADERS64* nt = nullptr;

  // nt stays null for a buffer shorter than a DOS header, which includes the empty one from
  // ReadExe.
  explicit Pe(std::vector<uint8_t> b) : bytes(std::move(b)) {
    if (bytes.size() < sizeof(IMAGE_DOS_HEADER)) return;
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    // The DOS stub varies in length, so the place of the NT headers is taken from e_lfanew.
    nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(bytes.data() + dos->e_lfanew);
  }
  // File offset of a relative virtual address.
  size_t Offset(uint32_t rva) const {
    // Sections are aligned differently in memory and on disk, so the shift is worked out per
    // section. With VirtualAddress 0x3000 and PointerToRawData 0x1A00, the address 0x3010 gives
    // 0x10 + 0x1A00 = 0x1A10.
    auto* s = IMAGE_FIRST_SECTION(nt);
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++s)
      if (rva >= s->VirtualAddress && rva < s->VirtualAddress + s->Misc.VirtualSize)
        return rva - s->VirtualAddress + s->PointerToRawData;
    // An address outside the sections gives 0, the offset of the DOS header, with no error raised.
    return 0;
  }
  const char* Str(uint32_t rva) const { return reinterpret_cast<const char*>(bytes.data() + Offset(rva)); }

  // Imported DLL names (lower case) and imported function names.
  void Imports(std::set<std::string>& dlls, std::set<std::string>& functions) const {
    auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(bytes.data() + Offset(dir.VirtualAddress));
    // The descriptor array has no count; an entry of zeros ends it.
    for (; d->Name; ++d) {
      std::string name = Str(d->Name);
      // Linkers differ in the case of DLL names, and the set is searched by exact match. tolower
      // needs a non-negative value, hence the unsigned char.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      dlls.insert(name);
      // On disk both tables can hold the names; the first thunk serves when a linker left the
      // original one out.
      auto* thunk = reinterpret_cast<const uint64_t*>(bytes.data() + Offset(d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk));
      // A zero entry ends the table. The top bit marks an import by ordinal, which has no name;
      // otherwise the entry is the address of a two-byte hint followed by the name, hence the + 2.
      for (; *thunk; ++thunk)
        if (!(*thunk & IMAGE_ORDINAL_FLAG64)) functions.insert(Str(static_cast<uint32_t>(*thunk)) + 2);
    }
  }
};

class ExeHeaders : public ::testing::Test {
 protected:
  void SetUp() override {
    // This must come first: with no bytes nt is null, and the checks below read through it.
    if (pe.bytes.empty()) GTEST_SKIP() << "MAVEK_EXE not set";
    ASSERT_EQ(pe.nt->Signature, IMAGE_NT_SIGNATURE);
    // The magic tells the 64-bit optional header from the 32-bit one, whose fields lie at other
    // offsets.
    ASSERT_EQ(pe.nt->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
  }
  // googletest makes a new fixture for each test, so the file is read again each time, before
  // SetUp runs.
  Pe pe{ReadExe()};
};

TEST_F(ExeHeaders, AslrAndDep) {
  const WORD c = pe.nt->OptionalHeader.DllCharacteristics;
  EXPECT_TRUE(c & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
  // High-entropy addresses take effect only together with the dynamic base flag above.
  EXPECT_TRUE(c & IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA);
  EXPECT_TRUE(c & IMAGE_DLLCHARACTERISTICS_NX_COMPAT);
  EXPECT_EQ(pe.nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  EXPECT_EQ(pe.nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
}

TEST_F(ExeHeaders, ImportsOnlySystemDllsAndRestrictsDllLoading) {
  std::set<std::string> dlls, functions;
  pe.Imports(dlls, functions);
  const std::set<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll",    "comdlg32.dll", "shell32.dll",
                                        "comctl32.dll", "msvcrt.dll", "advapi32.dll", "ole32.dll",    "msimg32.dll",
                                        "shcore.dll",   "uxtheme.dll", "dwmapi.dll",  "version.dll",  "oleaut32.dll",
                                        "oleacc.dll"};
  // A compiler runtime DLL, for example, is not in the set and would fail here with its name.
  for (auto& d : dlls) EXPECT_TRUE(system.count(d)) << d;
  // This shows an import by name; an import by ordinal would not be found.
  EXPECT_TRUE(functions.count("SetDefaultDllDirectories"));
}

TEST_F(ExeHeaders, ManifestVersionAndIcon) {
  const char* path = std::getenv("MAVEK_EXE");
  std::wstring wpath(path, path + std::strlen(path));
  // Mapped as data, the program is not run and its imports are not resolved; only its resources
  // become readable.
  HMODULE m = LoadLibraryExW(wpath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(m, nullptr);
  // Returns a copy of the resource's bytes, or an empty string when it is missing, so that the
  // searches below fail instead of reading through null.
  auto resource = [&](LPCWSTR type, LPCWSTR name) -> std::string {
    HRSRC r = FindResourceW(m, name, type);
    if (!r) return {};
    auto* p = static_cast<const char*>(LockResource(LoadResource(m, r)));
    return std::string(p, SizeofResource(m, r));
  };
  const std::string manifest = resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
  EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(manifest.find("asInvoker"), std::string::npos);
  const std::string version = resource(RT_VERSION, MAKEINTRESOURCEW(1));
  // Version strings are stored in UTF-16, so the raw block is searched as 16-bit units, two bytes
  // each.
  const std::u16string v16(reinterpret_cast<const char16_t*>(version.data()), version.size() / 2);
  EXPECT_NE(v16.find(u"Mavek"), std::u16string::npos);
  EXPECT_NE(v16.find(u"1.5"), std::u16string::npos);
  bool hasIcon = false;
  EnumResourceNamesW(m, RT_GROUP_ICON, [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR found) -> BOOL {
    *reinterpret_cast<bool*>(found) = true;
    // Stops at the first icon group. The enumeration then reports FALSE as well, so the flag
    // carries the answer, not the return value.
    return FALSE;
  }, reinterpret_cast<LONG_PTR>(&hasIcon));
  EXPECT_TRUE(hasIcon);
  FreeLibrary(m);
}

#ifdef NDEBUG
// The release build: the window program and its console twin, without a symbol table,
// within the size that unused sections and library parts left out give.
TEST(ReleasedExes, StrippedAndSmall) {
  for (const auto& [variable, subsystem] : {std::pair{"MAVEK_EXE", IMAGE_SUBSYSTEM_WINDOWS_GUI},
                                            std::pair{"MAVEK_CONSOLE_EXE", IMAGE_SUBSYSTEM_WINDOWS_CUI}}) {
    SCOPED_TRACE(variable);
    const Pe pe{ReadExe(variable)};
    // The skip leaves the whole test, not just this turn of the loop; checks already made on the
    // first program still count.
    if (pe.bytes.empty()) GTEST_SKIP() << variable << " not set";
    EXPECT_EQ(pe.nt->OptionalHeader.Subsystem, subsystem);
    // The string table stays, for the long name of the .gnu_debuglink section.
    EXPECT_EQ(pe.nt->FileHeader.NumberOfSymbols, 0u);
    EXPECT_LE(pe.bytes.size(), 820000u);
  }
}
#endif

}  // namespace
