#include "views/impor_spreadsheet.h"

#include "core/document/file_version.h"
#include "core/import/spreadsheet_reader.h"
#include "core/session.h"
#include "edit_data_mentah_fixture.h"
#include "support/analyzer_kinds.h"
#include "support/fake_user_interface.h"
#include "support/test_files.h"
#include "views/analyzer_windows.h"
#include "views/utama.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro::test {
namespace {

using Role = TFImporSpreadsheet::ColumnRole;

// A sheet of two subjects, a key row and one invalid cell ("x", row 4 column C).
const std::string Sheet = "Nama;1;2;3\n"
                          "KUNCI;a;b;c\n"
                          "Ani;a;b;c\n"
                          "Budi;x;b;*\n";

TFImporSpreadsheet Loaded(const std::string& csv, AnalyzerKind kind = AnalyzerKind::PilihanGanda) {
    TFImporSpreadsheet dialog(kind);
    dialog.Load(ReadCsv(csv, 0, "kelas.csv"), "kelas.csv");
    return dialog;
}

// The role of every column as one letter: N(ama), O (nomor), J(awaban), S(tring), - (abaikan).
std::string Roles(const TFImporSpreadsheet& dialog) {
    std::string roles;
    for (std::size_t column = 0; column < dialog.ColumnCount(); ++column) {
        switch (dialog.RoleOf(column)) {
        case Role::Nama:
            roles += 'N';
            break;
        case Role::Nomor:
            roles += 'O';
            break;
        case Role::Jawaban:
            roles += 'J';
            break;
        case Role::StringJawaban:
            roles += 'S';
            break;
        case Role::Abaikan:
            roles += '-';
            break;
        }
    }
    return roles;
}

TEST(ImporSpreadsheet, GuessesTheLayoutAndListsTheInvalidCells) {
    const TFImporSpreadsheet dialog = Loaded(Sheet);
    EXPECT_EQ(Roles(dialog), "NJJJ");
    EXPECT_TRUE(dialog.Mapping().HasHeader);
    EXPECT_EQ(dialog.ColumnHeading(1), "B\nJawaban");
    EXPECT_EQ(dialog.RowHeading(0), "1 judul");
    ASSERT_TRUE(dialog.CanImport());
    EXPECT_EQ(dialog.Check()->InvalidCount, 1U);
    const std::vector<std::string> lines = dialog.CheckLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "Jumlah subyek: 2, jumlah butir soal: 3, jumlah pilihan jawaban: 3");
    EXPECT_NE(lines[1].find("1 sel bukan jawaban yang sah"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], dialog.Check()->InvalidLines().front());
    EXPECT_NE(lines[2].find("Baris 4, kolom B"), std::string::npos) << lines[2];
}

TEST(ImporSpreadsheet, ClickedRolesEditTheMapping) {
    // Each case starts from the guess "NJJJJ" over a sheet of one name and four answer columns.
    const std::string sheet = "Nama;1;2;3;4\nKUNCI;a;b;c;d\nAni;a;b;c;d\n";
    struct Case {
        const char* What;
        std::vector<std::pair<std::size_t, Role>> Clicks;
        const char* Roles;
    };
    const std::vector<Case> cases = {
        {"the last answer column ignored", {{4, Role::Abaikan}}, "NJJJ-"},
        {"the first answer column ignored", {{1, Role::Abaikan}}, "N-JJJ"},
        {"a middle column ignored cuts the block", {{2, Role::Abaikan}}, "NJ---"},
        {"an answer column made the number", {{1, Role::Nomor}}, "NOJJJ"},
        {"the block widened again", {{4, Role::Abaikan}, {4, Role::Jawaban}}, "NJJJJ"},
        {"the name moved", {{0, Role::Abaikan}, {1, Role::Nama}}, "-NJJJ"},
        {"a name column inside a widened block stops being the name",
         {{0, Role::Jawaban}},
         "JJJJJ"},
        {"one answer string", {{1, Role::StringJawaban}}, "NS---"},
        {"from the string back to columns",
         {{1, Role::StringJawaban}, {2, Role::Jawaban}},
         "N-J--"},
        {"a second name replaces the first", {{2, Role::Nama}}, "-JN--"},
    };
    for (const Case& c : cases) {
        TFImporSpreadsheet dialog = Loaded(sheet);
        ASSERT_EQ(Roles(dialog), "NJJJJ");
        for (const auto& [column, role] : c.Clicks) {
            dialog.SetRole(column, role);
        }
        EXPECT_EQ(Roles(dialog), c.Roles) << c.What;
    }
}

TEST(ImporSpreadsheet, TheKeySourceAndHeadingDecideWhetherItCanBeImported) {
    struct Case {
        const char* What;
        KeySource Source;
        std::size_t Row;
        std::string Text;
        bool HasHeader;
        bool CanImport;
        int Subjects;
    };
    const std::vector<Case> cases = {
        {"the row named KUNCI", KeySource::NamedRow, 0, "", true, true, 2},
        {"the key row chosen", KeySource::Row, 1, "", true, true, 2},
        {"the heading row cannot be the key", KeySource::Row, 0, "", true, false, 0},
        {"a row beyond the sheet", KeySource::Row, 9, "", true, false, 0},
        {"a typed key", KeySource::Text, 0, "abc", true, true, 3},
        {"a typed key of another length", KeySource::Text, 0, "ab", true, false, 0},
        {"without a heading the first row is a subject too", KeySource::Text, 0, "abc", false, true,
         4},
    };
    for (const Case& c : cases) {
        TFImporSpreadsheet dialog = Loaded(Sheet);
        dialog.SetHeader(c.HasHeader);
        dialog.SetKeySource(c.Source, c.Row, c.Text);
        EXPECT_EQ(dialog.CanImport(), c.CanImport) << c.What;
        dialog.ImporClick();
        EXPECT_EQ(dialog.Accepted(), c.CanImport) << c.What;
        if (c.CanImport) {
            EXPECT_EQ(dialog.Check()->JumSubyek, c.Subjects) << c.What;
        } else {
            ASSERT_EQ(dialog.CheckLines().size(), 1U) << c.What;
            EXPECT_FALSE(dialog.Error().empty()) << c.What;
        }
    }
}

// One analyzer's main menu over a session, as the program joins them.
class Menu {
public:
    explicit Menu(AnalyzerKind kind)
        : session(kind), windows(session, ui), utama(session, ui, windows) {}
    FakeUserInterface ui;
    Session session;
    AnalyzerWindows windows;
    TFUtama utama;
    TempFolder folder;

    void Import(const std::string& path, bool impor) {
        ui.SpreadsheetsToOpen = {path};
        ui.OnImporDialog = [impor](TFImporSpreadsheet& dialog) {
            if (impor) {
                dialog.ImporClick();
            } else {
                dialog.BatalClick();
            }
        };
        utama.LinkClick(MenuLink::LImporSpreadsheet);
    }
};

std::string Subjects(const TDataMentah& data, bool withNumbers = true) {
    std::string text;
    for (const TJawaban& subject : data.Jawaban) {
        text +=
            subject.Nama + "|" + (withNumbers ? subject.NoSubyek : "") + "|" + subject.Jwb + "\n";
    }
    return text;
}

TEST(ImporSpreadsheet, FixturesImportAsTheirDocumentsIntoANewUnnamedChangedDocument) {
    // The sheets the dialog's guess reads as they are laid out, but for a column of subject
    // numbers, which the user marks. Without one the document numbers the subjects when saved.
    struct Fixture {
        std::string Folder;
        std::string Input;
        bool NumberColumn;
    };
    const std::vector<Fixture> fixtures = {
        {"csv-titik-koma-bom", "input.csv", true},
        {"ods-libreoffice", "input.ods", false},
        {"tsv-windows-1252-uraian", "input.tsv", false},
    };
    for (const auto& [folderName, input, numberColumn] : fixtures) {
        const auto folder = FixturesDir() / "import" / folderName;
        const bool essay = folderName.find("uraian") != std::string::npos;
        const AnalyzerKind kind = essay ? AnalyzerKind::Uraian : AnalyzerKind::PilihanGanda;
        Session expected(kind);
        expected.OpenDocument((folder / (essay ? "expected.tur" : "expected.tav")).string());

        Menu m(kind);
        m.ui.SpreadsheetsToOpen = {(folder / input).string()};
        m.ui.OnImporDialog = [numberColumn](TFImporSpreadsheet& dialog) {
            if (numberColumn) {
                dialog.SetRole(0, Role::Nomor);
            }
            dialog.ImporClick();
        };
        m.utama.LinkClick(MenuLink::LImporSpreadsheet);
        EXPECT_TRUE(m.ui.Errors.empty()) << folderName << ": " << m.ui.Errors.front();
        const TDataMentah& data = m.session.DataMentah();
        EXPECT_EQ(data.Kunci, expected.DataMentah().Kunci) << folderName;
        EXPECT_EQ(data.JumButir, expected.DataMentah().JumButir) << folderName;
        EXPECT_EQ(Subjects(data, numberColumn), Subjects(expected.DataMentah(), numberColumn))
            << folderName;
        EXPECT_EQ(m.session.Global().FileName, UnnamedDocument(kind)) << folderName;
        EXPECT_EQ(m.utama.LNamaFile, UnnamedDocument(kind)) << folderName;
        EXPECT_TRUE(data.IsChanged) << folderName;
        EXPECT_EQ(m.ui.WindowsShown, std::vector<Window>{Window::EditDataMentah}) << folderName;
        EXPECT_TRUE(m.utama.IsEnabled(MenuLink::LSimpan)) << folderName;
    }
}

TEST(ImporSpreadsheet, InvalidCellsAreImportedBlankOnlyWhenAccepted) {
    Menu m(AnalyzerKind::PilihanGanda);
    const std::string path = m.folder.File("kelas.csv");
    WriteFile(path, Sheet);
    m.ui.SpreadsheetsToOpen = {path};
    std::vector<std::string> listed;
    m.ui.OnImporDialog = [&](TFImporSpreadsheet& dialog) {
        listed = dialog.CheckLines();
        dialog.ImporClick();
    };
    m.utama.LinkClick(MenuLink::LImporSpreadsheet);
    ASSERT_EQ(listed.size(), 3U);
    EXPECT_NE(listed[2].find("\"x\""), std::string::npos) << listed[2];
    EXPECT_EQ(Subjects(m.session.DataMentah()), "Ani|-1|abc\nBudi|-1|*b*\n");
}

TEST(ImporSpreadsheet, NothingChangesInTheOpenDocumentUnlessImported) {
    struct Case {
        const char* What;
        std::vector<UserInterface::SaveAnswer> SaveAnswers;
        std::string Sheet; // empty: the file dialog is cancelled; "-": no such file
        bool Impor;
        int Dialogs;
        int Errors;
    };
    const std::vector<Case> cases = {
        {"Batal in the dialog", {}, Sheet, false, 1, 0},
        {"the save-first question cancelled",
         {UserInterface::SaveAnswer::Cancel},
         Sheet,
         true,
         0,
         0},
        {"no file chosen", {}, "", true, 0, 0},
        {"a file that cannot be read", {}, "-", true, 0, 1},
        {"a sheet whose key cannot be found", {}, "Ani;a;b\nBudi;b;a\n", true, 1, 0},
    };
    for (const Case& c : cases) {
        Menu m(AnalyzerKind::PilihanGanda);
        const std::string document = m.folder.File("ujian.tav");
        std::filesystem::copy_file(ExampleDocument(AnalyzerKind::PilihanGanda), document);
        m.utama.OpenDocument(document);
        // A change not yet saved, which a No to the save-first question throws away.
        m.session.DataMentah().IsChanged = true;
        m.ui.SaveAnswers = {c.SaveAnswers.begin(), c.SaveAnswers.end()};
        if (c.SaveAnswers.empty()) {
            m.ui.SaveAnswers = {UserInterface::SaveAnswer::No};
        }
        const std::string before = Subjects(m.session.DataMentah());
        const std::string kunci = m.session.DataMentah().Kunci;
        m.ui.WindowsShown.clear();
        if (c.Sheet.empty()) {
            m.utama.LinkClick(MenuLink::LImporSpreadsheet);
        } else {
            const std::string path = m.folder.File("kelas.csv");
            if (c.Sheet != "-") {
                WriteFile(path, c.Sheet);
            }
            m.Import(path, c.Impor);
        }
        EXPECT_EQ(m.ui.ImporDialogsShown, c.Dialogs) << c.What;
        EXPECT_EQ(static_cast<int>(m.ui.Errors.size()), c.Errors) << c.What;
        EXPECT_EQ(m.session.Global().FileName, document) << c.What;
        EXPECT_EQ(m.utama.LNamaFile, document) << c.What;
        EXPECT_EQ(Subjects(m.session.DataMentah()), before) << c.What;
        EXPECT_EQ(m.session.DataMentah().Kunci, kunci) << c.What;
        EXPECT_TRUE(m.ui.WindowsShown.empty()) << c.What;
    }
}

class AppendSpreadsheetTest : public EditorTest {
protected:
    AppendSpreadsheetTest() {
        Raw("abc", 3, 4, {{"N1", "S1", "aaa"}, {"N2", "S2", "bbb"}});
        Open();
        ui.OnMergeDialog = [this](TFGabungDuaFile& dialog) {
            dialog.ENamaFile = path;
            dialog.FormClose();
            return true;
        };
    }
    TempFolder folder;
    const std::string path = folder.File("tambahan.csv");
};

TEST_F(AppendSpreadsheetTest, AppendsTheSheetsSubjectsWithTheGridsKey) {
    // The sheet's own key row is left out, never compared: the grid's key stays.
    WriteFile(path, "Nama;1;2;3\nKUNCI;d;d;d\nCici;c;X;?\nDodi;a;;b\n");
    std::vector<std::string> listed;
    ui.OnImporDialog = [&](TFImporSpreadsheet& dialog) {
        EXPECT_EQ(dialog.For(), TFImporSpreadsheet::Purpose::Append);
        listed = dialog.CheckLines();
        dialog.ImporClick();
    };
    editor.SBTambahDataClick();
    EXPECT_EQ(ui.ImporDialogsShown, 1);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0], "Jumlah subyek: 2, jumlah butir soal: 3, jumlah pilihan jawaban: 4");
    // "X" is past the open document's four options.
    ASSERT_GE(listed.size(), 4U);
    EXPECT_NE(listed[1].find("2 sel bukan jawaban"), std::string::npos) << listed[1];
    EXPECT_NE(listed[2].find("\"X\""), std::string::npos) << listed[2];
    EXPECT_EQ(Column(2), (Cells{"N1", "N2", "Cici", "Dodi"}));
    EXPECT_EQ(Row(5, 3), (Cells{"c", "*", "*"}));
    EXPECT_EQ(Row(6, 3), (Cells{"a", "*", "b"}));
    EXPECT_EQ(Row(2, 3), (Cells{"a", "b", "c"}));
    EXPECT_TRUE(Changed());
}

TEST_F(AppendSpreadsheetTest, AMismatchOrBatalAppendsNothing) {
    struct Case {
        const char* What;
        std::string Sheet;
        bool Impor;
        bool CanImport;
    };
    const std::vector<Case> cases = {
        {"Batal", "Nama;1;2;3\nCici;c;b;a\n", false, true},
        {"another item count", "Nama;1;2\nCici;c;b\n", true, false},
    };
    for (const Case& c : cases) {
        WriteFile(path, c.Sheet);
        bool canImport = false;
        ui.OnImporDialog = [&](TFImporSpreadsheet& dialog) {
            canImport = dialog.CanImport();
            if (c.Impor) {
                dialog.ImporClick();
            } else {
                dialog.BatalClick();
            }
        };
        editor.SBTambahDataClick();
        EXPECT_EQ(canImport, c.CanImport) << c.What;
        EXPECT_EQ(Column(2), (Cells{"N1", "N2"})) << c.What;
        EXPECT_FALSE(Changed()) << c.What;
    }
}

} // namespace
} // namespace taviro::test
