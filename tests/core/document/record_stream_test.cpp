/*
 * Checks that loading a document with streamed record lists gives the same raw data and scores, or
 * the same refusal message, as loading everything through the pugixml element tree. Load builds a
 * fresh TDataMentah and TDataSkor, hands ParseXmlFile their StreamedList descriptions when
 * streaming, then passes the root element and its file_version to each LoadFromXML. ExpectSame
 * compares every loaded field of both results. Cases builds documents from Document, Subject and
 * Score, covering windows, spacing, escapes, counts, damage and forms the streamed reader
 * declines. Streams reports whether a file's lists were really taken from the text, and each case
 * runs for both analyzer kinds.
 */
#include "core/document/data_mentah.h"
#include "core/document/record_stream.h"
#include "core/document/xml_file.h"
#include "core/scoring/data_skor.h"
#include "core/taviro_error.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace taviro {
namespace {

// What a load made of a document: the raw data and the scores, or the message that refused it.
struct Loaded {
    // Empty when the load succeeded; otherwise the TaviroError message, and then Mentah and Skor
    // hold whatever was loaded before the throw and are never compared.
    std::string Problem;
    std::unique_ptr<TDataMentah> Mentah;
    std::unique_ptr<TDataSkor> Skor;
};

// Loads the file as the save/load engine does; with streamed, the record lists come straight from
// the text, otherwise everything goes through the element tree.
Loaded Load(const std::string& path, AnalyzerKind kind, bool streamed) {
    // Both objects are made before the try, so a Loaded always has them, even when parsing throws
    // at once.
    Loaded loaded;
    loaded.Mentah = std::make_unique<TDataMentah>(kind);
    loaded.Skor = std::make_unique<TDataSkor>(kind);
    try {
        pugi::xml_document document;
        if (streamed) {
            // The raw data's lists come first and the score lists are appended, so one
            // ParseXmlFile pass over the file serves both objects.
            std::vector<StreamedList> lists = loaded.Mentah->StreamedLists();
            for (StreamedList& list : loaded.Skor->StreamedLists()) {
                lists.push_back(std::move(list));
            }
            // Whether the parser really takes the records from the text or leaves them to the tree
            // is not checked here; Streams does that.
            ParseXmlFile(path, document, lists);
        } else {
            ParseXmlFile(path, document);
        }
        const pugi::xml_node root = document.document_element();
        // pugixml's value() gives an empty string when the attribute is absent, so a document
        // without file_version loads with version "".
        const std::string version = root.attribute("file_version").value();
        loaded.Mentah->LoadFromXML(root, version);
        loaded.Skor->LoadFromXML(root, version);
    } catch (const TaviroError& error) {
        loaded.Problem = error.what();
    }
    return loaded;
}

void ExpectSame(const Loaded& tree, const Loaded& streamed, const std::string& name) {
    SCOPED_TRACE(name);
    // The messages must match word for word, so both paths refuse the same documents with the same
    // wording; when both refuse, nothing else is compared.
    ASSERT_EQ(tree.Problem, streamed.Problem);
    if (!tree.Problem.empty()) {
        return;
    }
    const TDataMentah& a = *tree.Mentah;
    const TDataMentah& b = *streamed.Mentah;
    EXPECT_EQ(a.Kunci, b.Kunci);
    EXPECT_EQ(a.JumSubyek, b.JumSubyek);
    EXPECT_EQ(a.JumButir, b.JumButir);
    EXPECT_EQ(a.JumPilihan, b.JumPilihan);
    EXPECT_EQ(a.IsNeedRecalc, b.IsNeedRecalc);
    EXPECT_EQ(a.NoButir, b.NoButir);
    ASSERT_EQ(a.Jawaban.size(), b.Jawaban.size());
    for (std::size_t i = 0; i < a.Jawaban.size(); ++i) {
        EXPECT_EQ(a.Jawaban[i].Nama, b.Jawaban[i].Nama) << i;
        EXPECT_EQ(a.Jawaban[i].NoSubyek, b.Jawaban[i].NoSubyek) << i;
        EXPECT_EQ(a.Jawaban[i].Jwb, b.Jawaban[i].Jwb) << i;
    }
    const TDataSkor& s = *tree.Skor;
    const TDataSkor& t = *streamed.Skor;
    EXPECT_EQ(s.Rata2, t.Rata2);
    EXPECT_EQ(s.SD, t.SD);
    EXPECT_EQ(s.JumButir, t.JumButir);
    EXPECT_EQ(s.Kunci, t.Kunci);
    EXPECT_EQ(s.NoButir, t.NoButir);
    ASSERT_EQ(s.Items.size(), t.Items.size());
    for (std::size_t i = 0; i < s.Items.size(); ++i) {
        const TItemSkor& x = s.Items[i];
        const TItemSkor& y = t.Items[i];
        EXPECT_EQ(x.Index, y.Index) << i;
        EXPECT_EQ(x.Nama, y.Nama) << i;
        EXPECT_EQ(x.NoSubyek, y.NoSubyek) << i;
        EXPECT_EQ(x.SkorButir, y.SkorButir) << i;
        // Compared by bytes rather than with ==, so two NaN scores with the same bits count as
        // equal while 0.0 and -0.0 are told apart.
        EXPECT_EQ(std::memcmp(&x.SkorAkhir, &y.SkorAkhir, sizeof(double)), 0) << i;
        EXPECT_EQ(std::memcmp(&x.SkorDibobot, &y.SkorDibobot, sizeof(double)), 0) << i;
        EXPECT_EQ(x.UrutanAwal, y.UrutanAwal) << i;
        EXPECT_EQ(x.JumBetul, y.JumBetul) << i;
        EXPECT_EQ(x.JumSalah, y.JumSalah) << i;
        EXPECT_EQ(x.JumBlank, y.JumBlank) << i;
    }
}

// Any extension other than .tur, including .tav, gives PilihanGanda.
AnalyzerKind KindOf(const std::filesystem::path& path) {
    return path.extension() == ".tur" ? AnalyzerKind::Uraian : AnalyzerKind::PilihanGanda;
}

// A document whose lists hold the given records; the rest is fixed.
std::string Document(const std::string& version, const std::string& subjects,
                     const std::string& scores) {
    // Both lists always declare JumItem 2, whatever records are passed in, so a case can hold more
    // or fewer records than counted; Counted rewrites that number.
    return "<?xml version=\"1.0\"?>\n<TAVIRO file_version=\"" + version +
           "\">\n<Data_Mentah><Kunci>abc</Kunci><JumSubyek>3</JumSubyek><JumButir>3</JumButir>"
           "<JumPilihan>5</JumPilihan><IsNeedRecalc>0</IsNeedRecalc>"
           "<NoButir><NOBTR>1</NOBTR><NOBTR>2a</NOBTR><NOBTR>3</NOBTR></NoButir>\n<Jawaban>"
           "<JumItem>2</JumItem>\n" +
           subjects +
           "</Jawaban></Data_Mentah>\n<Data_Skor><Rata2>1.5</Rata2><SD>0.25</SD>"
           "<IsUrutkanBerdSkor>0</IsUrutkanBerdSkor><JumButir>3</JumButir>"
           "<BobotBetul>1</BobotBetul><BobotSalah>0</BobotSalah><Kunci>abc</Kunci>"
           "<NoButir><NOBTR>1</NOBTR><NOBTR>2a</NOBTR><NOBTR>3</NOBTR></NoButir>\n<Skor>"
           "<JumItem>2</JumItem>\n" +
           scores + "</Skor></Data_Skor>\n</TAVIRO>\n";
}

std::string Subject(const std::string& name, const std::string& number, const std::string& jwb) {
    return "<Subyek><Nama>" + name + "</Nama><NoSubyek>" + number + "</NoSubyek><Jwb>" + jwb +
           "</Jwb></Subyek>\n";
}

// Only the name, the SkorAkhir text and the UrutanAwal text vary; every other field is fixed, so a
// case can put non-numeric text into the number fields.
std::string Score(const std::string& name, const std::string& final, const std::string& order) {
    return "<Subyek><Nama>" + name +
           "</Nama><NoSubyek>7</NoSubyek><SkorButir>1-*</SkorButir>"
           "<SkorAkhir>" +
           final + "</SkorAkhir><SkorDibobot>0.5</SkorDibobot><UrutanAwal>" + order +
           "</UrutanAwal><JumBetul>1</JumBetul><JumSalah>1</JumSalah><JumBlank>1</JumBlank>"
           "</Subyek>\n";
}

const std::string TwoSubjects = Subject("Ani", "1", "abc") + Subject("Budi", "2", "a*B");
const std::string TwoScores = Score("Ani", "2", "0") + Score("Budi", "1", "1");

// The document with both lists' counts set to count.
std::string Counted(std::string text, const std::string& count) {
    // The document has exactly two such tags, one per list, and each is replaced.
    const std::string from = "<JumItem>2</JumItem>";
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), "<JumItem>" + count + "</JumItem>");
        // The search resumes past the replacement; with count "2" the new text equals the old, and
        // without this step find would match it again forever.
        at += from.size();
    }
    return text;
}

// Every LF becomes CRLF, including the one after each record and between list elements.
std::string WithCrlf(std::string text) {
    std::string out;
    for (const char c : text) {
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return out;
}

struct Case {
    const char* Name;
    std::string Text;
    // Whether the plain reader takes the lists itself rather than leaving the file to the tree.
    bool Streams;
};

// Enough records that the file is read in several windows, records cut at their edges.
std::string ManySubjects() {
    // 60000 records make a file of several megabytes. Names hold an escaped ampersand; Jwb length
    // cycles over 40 + i % 61 with letters a to e; for i = 65 that is 44 letters 'a' (65 % 61 = 4,
    // 65 % 5 = 0).
    std::string subjects;
    for (int i = 0; i < 60000; ++i) {
        subjects += Subject(
            "Subyek &amp; " + std::to_string(i), std::to_string(i + 1),
            std::string(static_cast<std::size_t>(40 + i % 61), static_cast<char>('a' + i % 5)));
    }
    return subjects;
}

// Streams is true where the reader must take the lists itself. The 9 << 20 name is 9437184 bytes.
// "cut off inside a record" ends two characters into Budi, in "<Nama>Bu". In "Latin-1 declared",
// the first 21 characters are exactly the declaration `<?xml version="1.0"?>`, which gets
// replaced. The two "replace" cases insert before "</Data_Mentah>" or "<Data_Skor>" of the same
// document text.
std::vector<Case> Cases() {
    return {
        {"records across the reader's windows", Document("4.0.2", ManySubjects(), TwoScores), true},
        {"a name longer than the reader's window",
         Document("4.0.2", Subject(std::string(std::size_t{9} << 20, 'n'), "1", "a") + TwoSubjects,
                  TwoScores),
         true},
        {"the program's own form", Document("4.0.2", TwoSubjects, TwoScores), true},
        {"line ends CRLF", WithCrlf(Document("4.0.2", TwoSubjects, TwoScores)), true},
        {"CR and CRLF inside names",
         Document("4.0.2", Subject("A\r\nB", "1", "abc") + Subject("C\rD", "2", "abc"), TwoScores),
         true},
        {"escaped characters in names",
         Document("4.0.2",
                  Subject("&lt;Ani&gt; &amp; &quot;Budi&quot; &apos;", "1", "abc") +
                      Subject("Tab&#9;Baris&#10;&#xe9;&#233;&#x1F600;&#xAB;", "2", "abc"),
                  Score("S&amp;P", "2", "0") + Score("&#x41;", "1", "1")),
         true},
        {"names in UTF-8 and bytes that are not",
         Document("4.0.2",
                  Subject("Siti \xC3\xA9 \xFF\xFE", "1", "abc") + Subject("\xE2\x82\xAC", "2", "x"),
                  TwoScores),
         true},
        {"empty lists", Counted(Document("4.0.2", "", ""), "0"), false},
        {"counts of zero with records", Counted(Document("4.0.2", TwoSubjects, TwoScores), "0"),
         true},
        {"empty and spacing fields",
         Document("4.0.2", "<Subyek/>\n<Subyek><Nama/><NoSubyek></NoSubyek><Jwb>  </Jwb></Subyek>",
                  TwoScores),
         true},
        {"spacing between fields",
         Document("4.0.2",
                  "<Subyek>\n  <Nama>Ani</Nama>\n  <NoSubyek>1</NoSubyek>\n  <Jwb>abc</Jwb>\n"
                  "</Subyek>\n<Subyek>\t<Jwb>x</Jwb><Nama>B</Nama></Subyek>",
                  TwoScores),
         true},
        {"fields missing, repeated and unknown",
         Document("4.0.2",
                  "<Subyek><Nama>A</Nama><Nama>B</Nama><Lain>z</Lain></Subyek>" +
                      Subject("C", "", "abc"),
                  Score("A", "2", "0") +
                      "<Subyek><Nama>B</Nama><SkorAkhir>1</SkorAkhir><SkorDibobot>2</SkorDibobot>"
                      "<UrutanAwal>1</UrutanAwal><JumBetul>0</JumBetul><JumSalah>0</JumSalah>"
                      "<JumBlank>0</JumBlank></Subyek>"),
         true},
        {"more records than counted",
         Document("4.0.2", TwoSubjects + Subject("Cici", "3", "ccc"),
                  TwoScores + Score("Cici", "bukan", "2")),
         true},
        {"fewer subjects than counted", Document("4.0.2", Subject("Ani", "1", "abc"), TwoScores),
         true},
        {"fewer scores than counted", Document("4.0.2", TwoSubjects, Score("Ani", "1", "0")), true},
        {"a score that is not a number",
         Document("4.0.2", TwoSubjects, Score("Ani", "2", "0") + Score("Budi", "dua", "1")), true},
        {"a score field missing",
         Document("4.0.2", TwoSubjects,
                  Score("Ani", "2", "0") + "<Subyek><Nama>B</Nama><SkorAkhir>1</SkorAkhir>"
                                           "<SkorDibobot>2</SkorDibobot><JumBetul>0</JumBetul>"
                                           "</Subyek>"),
         true},
        {"an order that is not an integer",
         Document("4.0.2", TwoSubjects, Score("Ani", "2", "") + Score("Budi", "1", "1.5")), true},
        {"decimal scores",
         Document("4.0.2", TwoSubjects, Score("Ani", "12.75", "0") + Score("Budi", "-1e-3", "1")),
         true},
        {"an older version without subject numbers", Document("3.0", TwoSubjects, TwoScores), true},
        {"a second list of the same name",
         Document("4.0.2", TwoSubjects, TwoScores)
             .replace(Document("4.0.2", TwoSubjects, TwoScores).find("</Data_Mentah>"), 0,
                      "<Jawaban><JumItem>1</JumItem>" + Subject("Lain", "9", "zzz") + "</Jawaban>"),
         true},
        {"comments and CDATA outside the lists",
         Document("4.0.2", TwoSubjects, TwoScores)
             .replace(Document("4.0.2", TwoSubjects, TwoScores).find("<Data_Skor>"), 0,
                      "<!-- catatan <Subyek> --><Lain><![CDATA[<Subyek>]]></Lain>"),
         true},
        // Forms the plain reader leaves to the tree; the result must still be the same.
        {"a comment inside a record",
         Document("4.0.2", "<Subyek><!-- x --><Nama>A</Nama></Subyek>" + TwoSubjects, TwoScores),
         false},
        {"an attribute on a record",
         Document("4.0.2", "<Subyek id=\"1\"><Nama>A</Nama></Subyek>" + TwoSubjects, TwoScores),
         false},
        {"CDATA in a name",
         Document("4.0.2", Subject("<![CDATA[A<B]]>", "1", "abc") + TwoSubjects, TwoScores), false},
        {"an unknown entity",
         Document("4.0.2", Subject("A&nbsp;B", "1", "abc") + TwoSubjects, TwoScores), false},
        {"a reference with an upper-case X",
         Document("4.0.2", Subject("&#X41;", "1", "abc") + TwoSubjects, TwoScores), false},
        {"a reference to NUL",
         Document("4.0.2", Subject("A&#0;B", "1", "abc") + TwoSubjects, TwoScores), false},
        {"a NUL byte", Document("4.0.2", Subject(std::string("A\0B", 3), "1", "abc"), TwoScores),
         false},
        {"another element after the records", Document("4.0.2", TwoSubjects + "<Lain/>", TwoScores),
         false},
        {"text between records",
         Document("4.0.2", Subject("A", "1", "a") + "teks" + TwoSubjects, TwoScores), false},
        {"a record end tag that does not match",
         Document("4.0.2", "<Subyek><Nama>A</Nama></Subyk>" + TwoSubjects, TwoScores), false},
        {"a field holding an element",
         Document("4.0.2", "<Subyek><Nama><b>A</b></Nama></Subyek>" + TwoSubjects, TwoScores),
         false},
        {"cut off inside a record",
         Document("4.0.2", TwoSubjects, TwoScores)
             .substr(0, Document("4.0.2", TwoSubjects, TwoScores).find("Budi") + 2),
         false},
        {"Latin-1 declared",
         Document("4.0.2", Subject("Jos\xE9", "1", "abc") + TwoSubjects, TwoScores)
             .replace(0, 21, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
         false},
        {"damaged after the lists", Document("4.0.2", TwoSubjects, TwoScores) + "<akhir>", false},
    };
}

// Whether the load took the file's lists straight from the text.
bool Streams(const std::string& path) {
    // Describes only the Subyek records under Data_Mentah/Jawaban and only their Nama field. Begin
    // sets begun and Discard clears it, so begun ends true only if the reader started the list and
    // did not hand it back to the tree.
    bool begun = false;
    StreamedList list;
    list.Container = {"Data_Mentah", "Jawaban"};
    list.Element = "Subyek";
    list.Fields = {"Nama"};
    list.Begin = [&](std::size_t) { begun = true; };
    // Records are ignored here; only whether the list was begun matters.
    list.Add = [](const std::string_view*, const bool*) {};
    list.Discard = [&] { begun = false; };
    std::vector<StreamedList> lists;
    // The copy's lambdas still refer to this function's begun, which lives until after
    // ParseXmlFile returns.
    lists.push_back(list);
    pugi::xml_document document;
    try {
        ParseXmlFile(path, document, lists);
    } catch (const TaviroError&) {
        // A file the parser refuses counts as not streamed, as the damaged cases expect.
        return false;
    }
    return begun;
}

// Each case is written to kasus.tur or kasus.tav in the same folder for each kind; both loads and
// Streams read that same file.
TEST(RecordStream, ReadsEveryDocumentAsTheElementTreeDoes) {
    test::TempFolder folder;
    for (const Case& c : Cases()) {
        for (const AnalyzerKind kind : {AnalyzerKind::PilihanGanda, AnalyzerKind::Uraian}) {
            const std::string path =
                folder.File(kind == AnalyzerKind::Uraian ? "kasus.tur" : "kasus.tav");
            test::WriteFile(path, c.Text);
            ExpectSame(Load(path, kind, false), Load(path, kind, true), c.Name);
            // The expected streaming is the same for both kinds, since the case's text does not
            // depend on the kind.
            EXPECT_EQ(Streams(path), c.Streams) << c.Name;
        }
    }
}

TEST(RecordStream, ReadsEveryFixtureAsTheElementTreeDoes) {
    // Folders that are absent are skipped. Only .tav and .tur regular files are read, with the
    // kind taken from the extension. Streaming itself is not checked for these files, only
    // sameness.
    for (const char* folder : {"documents", "damaged", "fuzz", "findings"}) {
        const std::filesystem::path root = test::FixturesDir() / folder;
        if (!std::filesystem::exists(root)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::filesystem::path& path = entry.path();
            if (!entry.is_regular_file() ||
                (path.extension() != ".tav" && path.extension() != ".tur")) {
                continue;
            }
            ExpectSame(Load(path.string(), KindOf(path), false),
                       Load(path.string(), KindOf(path), true), path.string());
        }
    }
}

} // namespace
} // namespace taviro
