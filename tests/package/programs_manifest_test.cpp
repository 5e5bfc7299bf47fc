// Each program's manifest, as Windows reads it from the built exe: it asks
// to run as the user who started it, so that Windows never redirects a
// write under Program Files to a hidden copy of the settings file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/package/programs.h"
#include "tests/support/built_files.h"

namespace q17::test {
namespace {

// The text of the exe's manifest resource (RT_MANIFEST 1); empty if none.
std::string ManifestOf(const std::wstring& program) {
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        return {};
    }
    std::string text;
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    if (loaded != nullptr) {
        text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

// The part of text from the opening tag of element to its closing tag.
std::string Element(const std::string& text, const std::string& element) {
    std::size_t begin = text.find("<" + element);
    std::size_t end = text.find("</" + element + ">", begin);
    if (begin == std::string::npos || end == std::string::npos) {
        return {};
    }
    return text.substr(begin, end - begin);
}

class ProgramManifest : public testing::TestWithParam<Program> {};

TEST_P(ProgramManifest, AsksToRunAsTheInvokingUser) {
    std::string manifest = ManifestOf(BuiltFile(GetParam().exe));
    ASSERT_NE(manifest, "") << "no manifest resource";
    std::string trust = Element(manifest, "trustInfo");
    EXPECT_NE(trust.find("xmlns=\"urn:schemas-microsoft-com:asm.v3\""), std::string::npos) << trust;
    std::string privileges = Element(Element(trust, "security"), "requestedPrivileges");
    EXPECT_NE(privileges.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              std::string::npos)
        << manifest;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramManifest, testing::ValuesIn(kPrograms), ProgramName);

} // namespace
} // namespace q17::test
