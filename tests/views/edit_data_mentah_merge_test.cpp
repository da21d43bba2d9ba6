/*
 * Tests importing subject names and merging another document's subjects into the open raw-data
 * editor. Each fixture opens a document and writes a second one, either through a separate
 * Session's SaveDocument or as raw XML. It then scripts the fake UI's dialog hooks so that
 * SBAmbilNamaSubyekClick or SBTambahDataClick picks that path and asks a yes/no question before
 * touching the grid. The checks cover where rows land, which fields are copied, and which
 * item-count or key differences block a merge. They also check that the open document's file
 * details stay as they were.
 */
#include "edit_data_mentah_fixture.h"

#include "core/taviro_error.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro::test {
namespace {

// Placement wording inside the import question, for the append and overwrite choices.
const std::string AppendWords = "menambahkannya di baris paling bawah";
const std::string OverwriteWords = "meletakkannya mulai dari nomor 1 (menimpa nama sebelumnya)";
// Shown when a merge is refused because the item counts differ; KeysDiffer covers a differing key.
const std::string ItemsDiffer = "Maaf, jumlah butir tidak sama! Penggabungan dapat dilakukan jika "
                                "jumlah butir dan kunci kedua file sama";
const std::string KeysDiffer = "Maaf, kunci tidak sama! Penggabungan dapat dilakukan jika jumlah "
                               "butir dan kunci kedua file sama";

// Another document of the kind, written as the program writes it.
void WriteDocument(AnalyzerKind kind, const std::string& path, const std::string& kunci, int items,
                   const std::vector<RawSubject>& subjects) {
    // A separate Session writes the file, so the fixture's open session is left alone.
    Session writer(kind);
    TDataMentah& data = writer.DataMentah();
    data.Kunci = kunci;
    data.JumButir = items;
    data.JumPilihan = 4;
    // Set from the records so the written document's count agrees with its subjects.
    data.JumSubyek = static_cast<int>(subjects.size());
    for (const RawSubject& s : subjects) {
        data.AddJawaban({s.Nama, s.NoSubyek, s.Jwb});
    }
    writer.SaveDocument(path);
}

// A multiple-choice document in the raw form, for versions and counts the program never writes.
std::string RawDocument(const std::string& version, int jumSubyek,
                        const std::vector<RawSubject>& subjects) {
    // Built by hand so that file_version and JumSubyek can take values the program never writes,
    // including a JumSubyek that disagrees with the records. Key "abd", three items and four
    // options are fixed, and subject fields go in unescaped.
    std::string xml = "<?xml version=\"1.0\"?>\n<TAVIRO file_version=\"" + version +
                      "\">\n<Data_Mentah><Kunci>abd</Kunci><JumSubyek>" +
                      std::to_string(jumSubyek) +
                      "</JumSubyek><JumButir>3</JumButir><JumPilihan>4</JumPilihan>"
                      "<IsNeedRecalc>-1</IsNeedRecalc><NoButir><NOBTR>1</NOBTR><NOBTR>2</NOBTR>"
                      "<NOBTR>3</NOBTR></NoButir><Jawaban><JumItem>" +
                      std::to_string(subjects.size()) + "</JumItem>";
    for (const RawSubject& s : subjects) {
        xml += "<Subyek><Nama>" + s.Nama + "</Nama><NoSubyek>" + s.NoSubyek + "</NoSubyek><Jwb>" +
               s.Jwb + "</Jwb></Subyek>";
    }
    return xml + "</Jawaban></Data_Mentah>\n</TAVIRO>\n";
}

class ImportTest : public EditorTest {
protected:
    ImportTest() {
        // Five subjects with key "abd" over three items, so new rows start at grid row 8.
        Raw("abd", 3, 4,
            {{"N1", "S1", "aaa"},
             {"N2", "S2", "bbb"},
             {"N3", "S3", "ccc"},
             {"N4", "S4", "ddd"},
             {"N5", "S5", "abc"}});
        Open();
        WriteDocument(AnalyzerKind::PilihanGanda, three, "abd", 3,
                      {{"Tia", "T1", "abd"}, {"Udin", "T2", "a*d"}, {"Vera", "T3", ""}});
    }

    // Both hooks fill in the path, close the dialog and return true. They stay set until replaced,
    // which is why later clicks in a test reuse the last chosen file.
    void ChooseFile(const std::string& path) {
        ui.OnImportNamesDialog = [path](TFAmbilNamaSubyek& dialog) {
            dialog.ENamaFile = path;
            dialog.FormClose();
            return true;
        };
        ui.OnMergeDialog = [path](TFGabungDuaFile& dialog) {
            dialog.ENamaFile = path;
            dialog.FormClose();
            return true;
        };
    }

    TempFolder folder;
    // Declared after folder so that folder is built before File is called in this initializer.
    const std::string three = folder.File("tiga.tav");
};

TEST_F(ImportTest, AppendsThreeNamesBelowFiveSubjects) {
    ChooseFile(three);
    editor.SBAmbilNamaSubyekClick();
    EXPECT_EQ(ui.Questions, (Cells{"Anda yakin akan mengimpor nama-nama subyek dari file " + three +
                                   " dan " + AppendWords + "?"}));
    EXPECT_EQ(Data().JumSubyek, 8);
    EXPECT_EQ(editor.LJumSubyek, "8");
    // New rows get sequence numbers 6-8, and their subject-number cells get the same numbers as
    // text.
    EXPECT_EQ(Column(0), (Cells{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(Column(1), (Cells{"S1", "S2", "S3", "S4", "S5", "6", "7", "8"}));
    EXPECT_EQ(Column(2), (Cells{"N1", "N2", "N3", "N4", "N5", "Tia", "Udin", "Vera"}));
    for (int row = 8; row <= 10; ++row) {
        EXPECT_EQ(Row(row, 3), (Cells{"", "", ""})) << "answers are not taken over";
    }
    EXPECT_TRUE(Changed());
    EXPECT_TRUE(Data().IsNeedRecalc);
}

TEST_F(ImportTest, OverwritesNamesFromTheFirstSubjectWhenPlacedSo) {
    // Overwrite writes names from the first subject down and keeps the subject numbers and
    // answers.
    editor.FAmbilNamaSubyek.Placement = TFAmbilNamaSubyek::NamePlacement::Overwrite;
    ChooseFile(three);
    editor.SBAmbilNamaSubyekClick();
    EXPECT_EQ(ui.Questions, (Cells{"Anda yakin akan mengimpor nama-nama subyek dari file " + three +
                                   " dan " + OverwriteWords + "?"}));
    EXPECT_EQ(Data().JumSubyek, 5);
    EXPECT_EQ(Column(2), (Cells{"Tia", "Udin", "Vera", "N4", "N5"}));
    EXPECT_EQ(Column(1), (Cells{"S1", "S2", "S3", "S4", "S5"}));
    EXPECT_EQ(Row(3, 3), (Cells{"a", "a", "a"}));

    // More names than subjects: the grid grows to take them.
    const std::string seven = folder.File("tujuh.tav");
    // Seven names against five rows: the grid grows, and the new rows take sequence numbers as
    // subject numbers.
    std::vector<RawSubject> subjects;
    for (int i = 1; i <= 7; ++i) {
        subjects.push_back({"M" + std::to_string(i), "", ""});
    }
    WriteDocument(AnalyzerKind::PilihanGanda, seven, "", 3, subjects);
    ChooseFile(seven);
    editor.SBAmbilNamaSubyekClick();
    EXPECT_EQ(Column(2), (Cells{"M1", "M2", "M3", "M4", "M5", "M6", "M7"}));
    EXPECT_EQ(Column(1), (Cells{"S1", "S2", "S3", "S4", "S5", "6", "7"}));
}

TEST_F(ImportTest, NothingHappensWithoutYes) {
    editor.SBAmbilNamaSubyekClick(); // the dialog cancelled
    EXPECT_TRUE(ui.Questions.empty());
    // Answered no: the document is not even read, so a missing one raises nothing.
    ChooseFile(folder.File("tidak-ada.tav"));
    // The one question is answered no, so the missing file is never opened.
    ui.YesNoAnswers = {false};
    editor.SBAmbilNamaSubyekClick();
    EXPECT_EQ(ui.Questions.size(), 1U);
    EXPECT_EQ(Data().JumSubyek, 5);
    EXPECT_FALSE(Changed());
}

TEST_F(ImportTest, AnUnreadableDocumentStopsTheImportWithItsError) {
    ChooseFile(folder.File("tidak-ada.tav"));
    // The read error leaves the click as a TaviroError, and the grid and change flag stay
    // untouched.
    EXPECT_THROW(editor.SBAmbilNamaSubyekClick(), TaviroError);
    EXPECT_EQ(Column(2).size(), 5U);
    EXPECT_FALSE(Changed());
    // An empty path fails the same way.
    ChooseFile("");
    EXPECT_THROW(editor.SBAmbilNamaSubyekClick(), TaviroError);
}

TEST_F(ImportTest, ReadingTheOtherDocumentLeavesTheOpenOneAlone) {
    ChooseFile(three);
    editor.SBAmbilNamaSubyekClick();
    EXPECT_EQ(session.Global().FileName, "/data/ujian.tav");
    EXPECT_EQ(session.Global().FileVersion, "4.0.2");
    EXPECT_EQ(Data().Kunci, "abd");
    EXPECT_EQ(Data().JawabanCount(), 5) << "the raw data is rebuilt only from the grid";
}

TEST_F(ImportTest, MergesADocumentWhoseKeyDiffersOnlyInLetterCase) {
    const std::string upper = folder.File("besar.tav");
    // Key "ABD" matches "abd" when letter case is ignored. The answers come over as written,
    // including the capital "D", and a missing subject number stays empty.
    WriteDocument(AnalyzerKind::PilihanGanda, upper, "ABD", 3,
                  {{"Tia", "T1", "abD"}, {"Udin", "", "a*"}});
    ChooseFile(upper);
    editor.SBTambahDataClick();
    EXPECT_EQ(ui.Questions, (Cells{"Anda yakin akan mengabung data dari file " + upper + "?"}));
    EXPECT_TRUE(ui.Messages.empty());
    EXPECT_EQ(Data().JumSubyek, 7);
    EXPECT_EQ(editor.LJumSubyek, "7");
    EXPECT_EQ(Column(0), (Cells{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(Column(1), (Cells{"S1", "S2", "S3", "S4", "S5", "T1", ""}));
    EXPECT_EQ(Column(2), (Cells{"N1", "N2", "N3", "N4", "N5", "Tia", "Udin"}));
    EXPECT_EQ(Row(8, 3), (Cells{"a", "b", "D"}));
    EXPECT_EQ(Row(9, 3), (Cells{"a", "*", ""}));
    EXPECT_EQ(Row(2, 3), (Cells{"a", "b", "d"})) << "the key stays as it was";
    EXPECT_TRUE(Changed());
    editor.FormClose();
    // The short answer "a*" shows an empty third cell and is saved with '#' in its place.
    EXPECT_EQ(Data().GetJawaban(6).Jwb, "a*#");
}

TEST_F(ImportTest, RefusesADifferentItemCountOrKey) {
    struct Case {
        const char* Name;
        std::string Kunci;
        int Items;
        Cells Messages;
    };
    // "more items" also has a different key, yet the item-count message is the one shown.
    const Case cases[] = {
        {"more items", "abda", 4, {ItemsDiffer}},
        {"fewer items", "ab", 2, {ItemsDiffer}},
        {"other key", "abc", 3, {KeysDiffer}},
        {"no key", "", 3, {KeysDiffer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ui.Messages.clear();
        // The same path is rewritten for every case.
        const std::string path = folder.File("lain.tav");
        WriteDocument(AnalyzerKind::PilihanGanda, path, c.Kunci, c.Items, {{"Tia", "T1", "abd"}});
        ChooseFile(path);
        editor.SBTambahDataClick();
        EXPECT_EQ(ui.Messages, c.Messages);
        EXPECT_EQ(Data().JumSubyek, 5);
        EXPECT_EQ(Column(2).size(), 5U);
        EXPECT_FALSE(Changed());
    }
}

TEST_F(ImportTest, MergeComparesTheKeyAsTheGridShowsItNow) {
    // The key typed since the last write-back counts: the raw data still holds "abd".
    Click(5, 2);
    editor.PressKey(KeyCode::Backspace);
    editor.PressKey(EditorKey::Char("c"));
    ASSERT_EQ(Data().Kunci, "abd");
    Data().IsChanged = false;

    ChooseFile(three); // key "abd", as the raw data last written back
    editor.SBTambahDataClick();
    EXPECT_EQ(ui.Messages, (Cells{KeysDiffer}));
    EXPECT_EQ(Data().JumSubyek, 5);

    const std::string typed = folder.File("abc.tav");
    WriteDocument(AnalyzerKind::PilihanGanda, typed, "aBc", 3, {{"Wati", "W1", "ccc"}});
    ChooseFile(typed);
    editor.SBTambahDataClick();
    // No new message: "aBc" matches the grid's "abc", so Wati is appended.
    EXPECT_EQ(ui.Messages.size(), 1U);
    EXPECT_EQ(Column(2).back(), "Wati");
}

TEST_F(ImportTest, MergeComparesKeysWithEmptyCellsAsTheGridShowsThem) {
    // A key shorter than the items stands in the grid with empty cells at the end.
    Raw("ab", 3, 4, {{"N1", "S1", "aaa"}});
    Open();
    const std::string path = folder.File("pendek.tav");
    WriteDocument(AnalyzerKind::PilihanGanda, path, "AB", 3, {{"Tia", "T1", "abd"}});
    ChooseFile(path);
    editor.SBTambahDataClick();
    EXPECT_TRUE(ui.Messages.empty());
    EXPECT_EQ(Data().JumSubyek, 2);
}

TEST_F(ImportTest, AnOlderDocumentKeepsTheSequenceNumbers) {
    const std::string path = folder.File("lama.tav");
    // Version 4.0.1: the stored subject numbers T9 and T8 are not taken over, and the new rows get
    // 6 and 7.
    WriteFile(path, RawDocument("4.0.1", 2, {{"Tia", "T9", "abd"}, {"Udin", "T8", "bbb"}}));
    ChooseFile(path);
    editor.SBTambahDataClick();
    EXPECT_EQ(Column(1), (Cells{"S1", "S2", "S3", "S4", "S5", "6", "7"}));
    EXPECT_EQ(Column(2).back(), "Udin");
    EXPECT_EQ(Row(9, 3), (Cells{"b", "b", "b"}));
}

TEST_F(ImportTest, SubjectsCountedButNotPresentAddNoRows) {
    // JumSubyek and the records are read from two elements and need not agree: only the records
    // there count, so a document cannot claim rows it does not hold.
    const std::string path = folder.File("kurang.tav");
    WriteFile(path, RawDocument("4.0.2", 3, {{"Tia", "T1", "abd"}}));
    ChooseFile(path);
    editor.SBTambahDataClick();
    EXPECT_EQ(Data().JumSubyek, 6);
    EXPECT_EQ(Column(2), (Cells{"N1", "N2", "N3", "N4", "N5", "Tia"}));
    EXPECT_EQ(Column(1), (Cells{"S1", "S2", "S3", "S4", "S5", "T1"}));

    // The hooks still point at kurang.tav, so importing names appends its single record as the
    // seventh name.
    ui.Questions.clear();
    editor.SBAmbilNamaSubyekClick();
    EXPECT_EQ(Column(2).size(), 7U);
    EXPECT_EQ(Column(2)[6], "Tia");
}

class EssayImportTest : public EssayEditorTest {
protected:
    EssayImportTest() {
        // Ideal scores 10 and 20. The '#' in the second subject shows as an empty cell.
        Raw("10,20", 2, 0, {{"N1", "S1", "5,15"}, {"N2", "S2", "#,20"}});
        Open();
    }
    void ChooseFile(const std::string& path) {
        ui.OnMergeDialog = [path](TFGabungDuaFile& dialog) {
            dialog.ENamaFile = path;
            dialog.FormClose();
            return true;
        };
        ui.OnImportNamesDialog = [path](TFAmbilNamaSubyek& dialog) {
            dialog.ENamaFile = path;
            dialog.FormClose();
            return true;
        };
    }
    TempFolder folder;
};

TEST_F(EssayImportTest, MergesScoresAndSubjectNumbers) {
    const std::string path = folder.File("lain.tur");
    WriteDocument(AnalyzerKind::Uraian, path, "10,20", 2,
                  {{"Tia", "T1", "8,#"}, {"Udin", "", "*,12"}});
    ChooseFile(path);
    editor.SBTambahDataClick();
    EXPECT_TRUE(ui.Messages.empty());
    // Subject numbers come over, and an empty one stays empty.
    EXPECT_EQ(Column(1), (Cells{"S1", "S2", "T1", ""}));
    // Grid rows 5 and 6 are the merged subjects, read from the name column; '#' shows as an empty
    // cell.
    EXPECT_EQ(Row(5, 2), (Cells{"Tia", "8", ""}));
    EXPECT_EQ(Row(6, 2), (Cells{"Udin", "*", "12"}));
}

TEST_F(EssayImportTest, RefusesOtherIdealScoresOrItemCounts) {
    const std::string path = folder.File("lain.tur");
    WriteDocument(AnalyzerKind::Uraian, path, "10,25", 2, {{"Tia", "T1", "8,#"}});
    ChooseFile(path);
    editor.SBTambahDataClick();
    // The hooks still point at the same path, now rewritten with three items, so the second click
    // reports the item count.
    WriteDocument(AnalyzerKind::Uraian, path, "10,20,5", 3, {{"Tia", "T1", "8,#"}});
    editor.SBTambahDataClick();
    EXPECT_EQ(ui.Messages,
              (Cells{"Maaf, skor ideal tidak sama! Penggabungan dapat dilakukan jika jumlah "
                     "butir dan skor ideal kedua file sama",
                     "Maaf, jumlah butir tidak sama! Penggabungan dapat dilakukan jika jumlah "
                     "butir dan skor ideal kedua file sama"}));
    EXPECT_EQ(Data().JumSubyek, 2);
}

TEST_F(EssayImportTest, ComparesTheIdealScoresTypedInTheGrid) {
    const std::string path = folder.File("lain.tur");
    WriteDocument(AnalyzerKind::Uraian, path, "10,25", 2, {{"Tia", "T1", "8,#"}});
    Click(4, 2);
    // Replacing the second ideal score with 25 in the grid makes it match the other document, so
    // the merge goes through.
    editor.PressKey(KeyCode::Delete);
    editor.TypeText("25");
    ChooseFile(path);
    editor.SBTambahDataClick();
    EXPECT_TRUE(ui.Messages.empty());
    EXPECT_EQ(Data().JumSubyek, 3);
}

TEST_F(EssayImportTest, ImportsNames) {
    const std::string path = folder.File("nama.tur");
    WriteDocument(AnalyzerKind::Uraian, path, "", 5, {{"Tia", "T1", "1,2,3,4,5"}});
    ChooseFile(path);
    editor.SBAmbilNamaSubyekClick();
    // The new row 5 gets sequence number 3 and the name, with no scores copied.
    EXPECT_EQ(Row(5, 1), (Cells{"3", "Tia", "", ""}));
}

} // namespace
} // namespace taviro::test
