// Hand-made hostile documents through every command of taviro-olah: none may crash it, run away
// with memory, or be accepted when it is not well-formed XML, and every refusal says in Indonesian
// which file and what is wrong.
#include "programs/olah/olah_app.h"
#include "support/olah_runner.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace taviro {
namespace {

namespace fs = std::filesystem;

using test::Outcome;
using test::RunCommand;

// A multiple-choice document of three subjects, put together from its parts; the scores are stale,
// so every command scores it anew.
struct Document {
    std::string Version = "4.0.2";
    std::string Kunci = "abd";
    std::string JumSubyek = "3";
    std::string JumButir = "3";
    std::string JumPilihan = "4";
    std::string NoButir = "<NOBTR>1</NOBTR><NOBTR>2</NOBTR><NOBTR>3</NOBTR>";
    std::vector<std::pair<std::string, std::string>> Subjects = {
        {"Ani", "abd"}, {"Budi", "abc"}, {"Citra", "a*c"}};
    // Whatever stands after the root element.
    std::string After;

    std::string Text() const {
        std::string text = "<?xml version=\"1.0\"?>\n<TAVIRO file_version=\"" + Version +
                           "\">\n<Data_Mentah><Kunci>" + Kunci + "</Kunci><JumSubyek>" + JumSubyek +
                           "</JumSubyek><JumButir>" + JumButir + "</JumButir><JumPilihan>" +
                           JumPilihan +
                           "</JumPilihan><IsNeedRecalc>-1</IsNeedRecalc>"
                           "<NoButir>" +
                           NoButir + "</NoButir><Jawaban><JumItem>" +
                           std::to_string(Subjects.size()) + "</JumItem>";
        for (std::size_t i = 0; i < Subjects.size(); ++i) {
            text += "<Subyek><Nama>" + Subjects[i].first + "</Nama><NoSubyek>" +
                    std::to_string(i + 1) + "</NoSubyek><Jwb>" + Subjects[i].second +
                    "</Jwb></Subyek>";
        }
        text += "</Jawaban></Data_Mentah>\n<Data_Skor><Rata2>0</Rata2><SD>0</SD>"
                "<IsUrutkanBerdSkor>0</IsUrutkanBerdSkor><JumButir>0</JumButir>"
                "<BobotBetul>1</BobotBetul><BobotSalah>0</BobotSalah><Kunci></Kunci>"
                "<NoButir></NoButir><Skor><JumItem>0</JumItem></Skor></Data_Skor>\n</TAVIRO>\n";
        return text + After;
    }
};

Document With(const std::function<void(Document&)>& change) {
    Document document;
    change(document);
    return document;
}

std::string Labels(int count) {
    std::string labels;
    for (int i = 1; i <= count; ++i) {
        labels += "<NOBTR>" + std::to_string(i) + "</NOBTR>";
    }
    return labels;
}

// The text as UTF-16, little-endian with its byte order mark; the text is ASCII.
std::string Utf16(const std::string& text) {
    std::string wide = "\xFF\xFE";
    for (const char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

const std::string Replacement = "\xEF\xBF\xBD"; // U+FFFD

struct Case {
    const char* Name;
    // Makes the document in the folder and returns its path.
    std::function<std::string(const test::TempFolder&)> Make;
    // The command's arguments before the document ("OUT" after it for convert).
    std::string Command;
    int Status;
    // Parts that the standard error, or else the output, must hold.
    std::vector<std::string> ErrHas = {};
    std::vector<std::string> OutHas = {};
    // Parts that neither may hold.
    std::vector<std::string> Never = {};
};

std::function<std::string(const test::TempFolder&)> Written(const std::string& name,
                                                            const std::string& text) {
    return [name, text](const test::TempFolder& folder) {
        test::WriteFile(folder.File(name), text);
        return folder.File(name);
    };
}

std::function<std::string(const test::TempFolder&)> Written(const std::string& name,
                                                            const Document& document) {
    return Written(name, document.Text());
}

const std::string Damaged = "isinya bukan dokumen XML yang utuh";
const std::string Unreadable = "\" tidak dapat dibaca: ";
const std::string Unprocessable = "\" tidak dapat diolah: ";

const Case Cases[] = {
    // A report goes on past a part that cannot be computed, shows its problem in its place and
    // says so on standard error and in the exit status.
    {"ReportWithTooManyOptions",
     Written("opsi.tav", With([](Document& d) { d.JumPilihan = "27"; })),
     "report",
     3,
     {"bagian ini tidak dapat dihitung: KUALITAS PENGECOH"},
     {"KUALITAS PENGECOH\n=================\n\n", "REKAP ANALISIS BUTIR\n", "DAYA PEMBEDA\n"}},
    {"ReportWithNoOptions",
     Written("tanpa-opsi.tav", With([](Document& d) { d.JumPilihan = "0"; })),
     "report",
     3,
     {"KUALITAS PENGECOH"},
     {"KUALITAS PENGECOH\n=================\n\n", "REKAP ANALISIS BUTIR\n"}},
    {"ReportOfASingleSubject",
     Written("satu.tav", With([](Document& d) {
                 d.Subjects.resize(1);
                 d.JumSubyek = "1";
             })),
     "report",
     3,
     {"DAYA PEMBEDA"},
     {"DAYA PEMBEDA\n============\n\nMaaf, daya pembeda tidak bisa dihitung", "RELIABILITAS TES\n",
      "TINGKAT KESUKARAN\n"}},
    // Names, keys and labels that are not UTF-8 are shown with replacement characters.
    {"Latin1NameFromAnotherCodePage",
     Written("latin1.tav", With([](Document& d) { d.Subjects[0].first = "J\xE4ger"; })),
     "stats",
     0,
     {},
     {"\"Nama\":\"J" + Replacement + "ger\""}},
    {"RawFfByteInALabel",
     Written("ff.tav", With([](Document& d) {
                 d.NoButir = "<NOBTR>\xFF</NOBTR><NOBTR>2</NOBTR><NOBTR>3</NOBTR>";
             })),
     "stats",
     0,
     {},
     {"\"NoButir\":[\"" + Replacement + "\",\"2\",\"3\"]"}},
    {"ReferenceToASurrogateInTheKey",
     Written("surrogate.tav", With([](Document& d) { d.Kunci = "ab&#xD800;"; })),
     "stats",
     0,
     {},
     {Replacement}},
    {"Latin1NameInTheReport",
     Written("latin1-report.tav", With([](Document& d) { d.Subjects[0].first = "J\xE4ger"; })),
     "report",
     0,
     {},
     {"J\xE4ger"}},

    // Declared counts never size anything by themselves.
    {"DeclaredCountsFarBeyondTheItemLimit",
     Written("besar.tav", With([](Document& d) {
                 d.Version = "4.0.1";
                 d.JumSubyek = "100000";
                 d.JumButir = "100000";
             })),
     "stats",
     1,
     {Unreadable, "\"Data_Mentah/JumButir\" bernilai 100000, padahal satu dokumen paling banyak "
                  "berisi 10000 butir soal"}},
    {"DeclaredCountsFollowTheDataPresent",
     Written("klaim.tav", With([](Document& d) {
                 d.Version = "4.0.1";
                 d.JumSubyek = "100000";
                 d.JumButir = "9000";
             })),
     "convert",
     0,
     {},
     {"<JumSubyek>3</JumSubyek>", "<JumButir>3</JumButir>"}},
    {"MoreLabelsThanTheItemLimit",
     Written("label.tav", With([](Document& d) {
                 d.JumButir = "10001";
                 d.NoButir = Labels(10001);
             })),
     "stats",
     1,
     {Unreadable, "bernilai 10001, padahal satu dokumen paling banyak berisi 10000"}},
    {"AnswerStringFarLongerThanTheItems",
     Written("panjang.tav",
             With([](Document& d) { d.Subjects[1].second = std::string(1 << 20, 'b'); })),
     "stats",
     0,
     {},
     {"\"SkorButir\":\"-1-\""}},

    // Messages of the command line name the file, say what is wrong and give no directions
    // through windows.
    {"EmptyKey",
     Written("tanpa-kunci.tav", With([](Document& d) { d.Kunci.clear(); })),
     "stats",
     1,
     {Unprocessable + "Ada sedikit masalah, kunci belum diisi. Mohon isi kunci terlebih dahulu.\n"},
     {},
     {"Kembali ke Menu Utama", "Edit Data Mentah"}},
    {"EmptyKeyInTheReport",
     Written("tanpa-kunci.tav", With([](Document& d) { d.Kunci.clear(); })),
     "report",
     1,
     {Unprocessable + "Ada sedikit masalah, kunci belum diisi."},
     {},
     {"Kembali ke Menu Utama"}},
    {"EssayScoreThatIsNoNumber",
     Written("skor.tur",
             "<?xml version=\"1.0\"?><TAVIRO file_version=\"2.0.1\"><Data_Mentah><Kunci>10,10"
             "</Kunci><JumSubyek>2</JumSubyek><JumButir>2</JumButir><JumPilihan>0</JumPilihan>"
             "<IsNeedRecalc>-1</IsNeedRecalc><NoButir><NOBTR>1</NOBTR><NOBTR>2</NOBTR></NoButir>"
             "<Jawaban><JumItem>2</JumItem><Subyek><Nama>A</Nama><NoSubyek>1</NoSubyek><Jwb>5,6"
             "</Jwb></Subyek><Subyek><Nama>B</Nama><NoSubyek>2</NoSubyek><Jwb>tujuh,2</Jwb>"
             "</Subyek></Jawaban></Data_Mentah><Data_Skor><Rata2>0</Rata2><SD>0</SD>"
             "<IsUrutkanBerdSkor>0</IsUrutkanBerdSkor><JumButir>0</JumButir><BobotBetul>1"
             "</BobotBetul><BobotSalah>0</BobotSalah><Kunci></Kunci><MaxSkor></MaxSkor><MinSkor>"
             "</MinSkor><NoButir></NoButir><Skor><JumItem>0</JumItem></Skor></Data_Skor>"
             "</TAVIRO>"),
     "stats --decimal-separator ,",
     1,
     {Unprocessable + "Ada kesalahan di subyek dg nomor urut 2, butir ke-1: \"tujuh\" bukan "
                      "bilangan (yang boleh: bilangan dengan pemisah desimal \",\", atau * bila "
                      "butir itu tidak diisi).\n"}},
    {"SymbolicLinkLoop",
     [](const test::TempFolder& folder) {
         fs::create_symlink(folder.File("putar.tav"), folder.File("putar.tav"));
         return folder.File("putar.tav");
     },
     "stats",
     1,
     {Unreadable + "jalurnya melewati tautan simbolik yang berputar"},
     {},
     {"tidak ditemukan"}},
    {"Utf16DocumentCutShort",
     Written("utf16.tav", Utf16(Document().Text().substr(0, 300))),
     "stats",
     1,
     {Unreadable + Damaged + ".\n"},
     {},
     {"byte ke-"}},
    {"Utf8DocumentCutShortTellsTheByte",
     Written("pendek.tav", Document().Text().substr(0, 50)),
     "stats",
     1,
     {Unreadable + Damaged + " (rusak di sekitar byte ke-"}},
    {"VeryLongPath",
     [](const test::TempFolder& folder) {
         std::string path = folder.Path().string();
         while (path.size() < 6000) {
             path += "/" + std::string(200, 'd');
         }
         return path + "/ujian-akhir.tav";
     },
     "stats",
     1,
     {"...", "/ujian-akhir.tav\"", "berkas tidak ditemukan"},
     {},
     {std::string(200, 'd')}},

    // Only well-formed XML is read.
    {"TwoRootElements",
     Written("dua-akar.tav", With([](Document& d) { d.After = "<TAVIRO/>"; })),
     "convert",
     1,
     {Unreadable + Damaged + " (ada elemen kedua di luar elemen utamanya"}},
    {"DoctypeAfterTheRoot",
     Written("doctype.tav", With([](Document& d) { d.After = "<!DOCTYPE TAVIRO>"; })),
     "stats",
     1,
     {Unreadable + Damaged + " (ada deklarasi DOCTYPE di luar elemen utamanya"}},
    {"TrailingNulBytes",
     Written("nul.tav", With([](Document& d) { d.After = std::string(64, '\0'); })),
     "report",
     1,
     {Unreadable + Damaged + " (ada karakter NUL di byte ke-"}},
    {"ReferenceToNulInAName",
     Written("nul-rujukan.tav", With([](Document& d) { d.Subjects[2].first = "Ci&#x0;tra"; })),
     "convert",
     1,
     {Unreadable + Damaged + " (rujukan karakter di byte ke-",
      "menyatakan karakter NUL, padahal karakter itu tidak boleh ada dalam XML)"}},
    {"NulCharacterInUtf16",
     Written("nul-utf16.tav", Utf16(With([](Document& d) {
                                        d.Subjects[0].first = std::string("A\0ni", 4);
                                    }).Text())),
     "stats",
     1,
     {Unreadable + Damaged + " (ada karakter NUL di byte ke-"}},
};

class HostileDocument : public testing::TestWithParam<Case> {};

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

TEST_P(HostileDocument, IsHandledWithAClearOutcome) {
    const Case& c = GetParam();
    test::TempFolder folder;
    const std::string path = c.Make(folder);
    std::vector<std::string> arguments = Words(c.Command);
    arguments.push_back(path);
    if (arguments.front() == "convert") {
        arguments.push_back(folder.File("keluar.tav"));
    }

    const Outcome outcome = RunCommand(arguments);

    EXPECT_EQ(outcome.Status, c.Status) << outcome.Err;
    for (const std::string& part : c.ErrHas) {
        EXPECT_NE(outcome.Err.find(part), std::string::npos) << outcome.Err;
    }
    const std::string output = arguments.front() == "convert" && outcome.Status == 0
                                   ? test::ReadFile(folder.File("keluar.tav"))
                                   : outcome.Out;
    for (const std::string& part : c.OutHas) {
        EXPECT_NE(output.find(part), std::string::npos) << part;
    }
    for (const std::string& part : c.Never) {
        EXPECT_EQ(outcome.Err.find(part), std::string::npos) << outcome.Err;
        EXPECT_EQ(output.find(part), std::string::npos);
    }
    if (c.Status != 0) {
        // One sentence that starts with the file and never echoes a path of any length whole.
        EXPECT_EQ(outcome.Err.rfind("Berkas \"", 0), 0u) << outcome.Err;
        EXPECT_LT(outcome.Err.size(), 500u);
        // Only a report whose parts partly failed is printed.
        EXPECT_EQ(outcome.Out.empty(), c.Status != 3);
    } else {
        EXPECT_EQ(outcome.Err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, HostileDocument, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.Name);
                         });

} // namespace
} // namespace taviro
