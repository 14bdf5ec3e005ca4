// SPDX-License-Identifier: MIT
// Korvel reads the file chosen in the real dialog whatever its name, and
// never the decoy beside it whose name is what a single-byte or a plain
// UTF-8 reading of the chosen name would make of it.

#include "tests/viewer/read_window.h"

namespace {

using namespace read_window;

const std::string Romanian = "d\xC8\x99";                            // "dș"
const std::string Cyrillic = "\xD0\xB4\xD0\xB8\xD1\x81\xD0\xBA.bin"; // "диск.bin"
const std::string Accented = "caf\xC3\xA9.bin";                      // "café.bin"
const std::string Raw = "\xFF\xFE.bin";                              // not UTF-8

using ReadNames = ReadWindow;

TEST_F(ReadNames, ATypedPathOfLettersBeyondAsciiReadsThatFile) {
    const struct {
        const char* name;
        std::string chosen;
        std::string decoy;
    } cases[] = {
        {"Romanian folder", Romanian + "/mbr.bin", "d?/mbr.bin"},
        {"Cyrillic", Cyrillic, "????.bin"},
        {"accented", Accented, "caf\xE9.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow();
        for (const std::string* name : {&c.chosen, &c.decoy}) {
            const auto slash = name->find('/');
            if (slash != std::string::npos) {
                std::filesystem::create_directories(folder.path() / name->substr(0, slash));
            }
        }
        folder.write(c.decoy, Decoy.bytes);
        const std::string path = folder.write(c.chosen, Chosen.bytes);
        Read(path);
        ExpectShown(Chosen, 1);
    }
}

TEST_F(ReadNames, ANameThatIsNotUtf8ChosenFromTheListReadsThatFile) {
    folder.write("??.bin", Decoy.bytes);
    folder.write("\xEF\xBF\xBD\xEF\xBF\xBD.bin", Decoy.bytes);
    folder.write(Raw, Chosen.bytes);
    vcl_testing::ModalDriver driver;
    driver.PickListed(Raw);
    Click(driver);
    ExpectShown(Chosen, 1);
}

} // namespace
