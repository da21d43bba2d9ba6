// Spreadsheets made to break the import: each is refused with one message that names the file
// and the place, or read with a note, and the document that the import would have replaced stays
// as it was.
#include "support/olah_runner.h"
#include "support/test_files.h"
#include "support/zip_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace taviro {
namespace {

using testing::HasSubstr;

struct HostileCase {
    const char* Name;
    // The file's name; its extension tells the kind of spreadsheet.
    const char* FileName;
    std::function<void(const std::string& path)> Write;
    std::vector<std::string> Options;
    // Fragments of the message on standard error.
    std::vector<std::string> Message;
    // Imported all the same, with the message as a note.
    bool Accepted = false;
};

std::function<void(const std::string&)> Text(std::string content) {
    return [content](const std::string& path) { test::WriteFile(path, content); };
}

std::function<void(const std::string&)> Zip(test::ZipParts parts) {
    return [parts](const std::string& path) { test::WriteZip(path, parts); };
}

// A row of the answers a, b, c, ... wide.
std::string CsvRow(const std::string& name, std::size_t answers) {
    std::string row = name;
    for (std::size_t i = 0; i < answers; ++i) {
        row += ',';
        row += static_cast<char>('a' + i % 5);
    }
    return row + "\n";
}

std::string Cell(const std::string& reference, const std::string& text) {
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

const std::string KeyAndOneSubject = "<row r=\"1\">" + Cell("A1", "KUNCI") + Cell("B1", "a") +
                                     "</row><row r=\"2\">" + Cell("A2", "Ani") + Cell("B2", "b") +
                                     "</row>";

// The same sheet with its declared size made smaller than what it inflates to.
std::function<void(const std::string&)> LyingSizes() {
    return [](const std::string& path) {
        test::WriteZip(path, test::XlsxParts(KeyAndOneSubject + std::string(200000, ' ')));
        std::string bytes = test::ReadFile(path);
        const std::string name = "xl/worksheets/sheet1.xml";
        for (const std::string& signature :
             {std::string("PK\x03\x04", 4), std::string("PK\x01\x02", 4)}) {
            for (std::size_t at = bytes.find(signature); at != std::string::npos;
                 at = bytes.find(signature, at + 4)) {
                const bool central = signature[2] == '\x01';
                const std::size_t nameAt = at + (central ? 46 : 30);
                if (bytes.compare(nameAt, name.size(), name) == 0) {
                    const std::size_t sizeAt = at + (central ? 24 : 22);
                    bytes.replace(sizeAt, 4, std::string("\x10\x00\x00\x00", 4));
                }
            }
        }
        test::WriteFile(path, bytes);
    };
}

std::vector<HostileCase> Cases() {
    const std::string entities =
        "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
        "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><sst><si><t>&b;</t></si></sst>";
    return {
        {"BukanSpreadsheet",
         "laporan.xlsx",
         Text(std::string("%PDF-1.4\0\x01\x02", 11)),
         {},
         {"laporan.xlsx", "bukan spreadsheet"}},
        {"ArsipTanpaBukuKerja",
         "arsip.xlsx",
         Zip({{"readme.txt", "halo"}}),
         {},
         {"arsip.xlsx", "bukan spreadsheet"}},
        {"DokumenTaviroBukanSpreadsheet",
         "dokumen.csv",
         Text("<?xml version=\"1.0\"?><TAVIRO></TAVIRO>"),
         {},
         {"dokumen.csv", "bukan spreadsheet"}},
        {"BomZipMenurutUkuranTercatat",
         "bom.xlsx",
         Zip(test::XlsxParts(KeyAndOneSubject + std::string(40 << 20, ' '))),
         {},
         {"bom.xlsx", "bom zip"}},
        {"BomZipDenganUkuranPalsu", "palsu.xlsx", LyingSizes(), {}, {"palsu.xlsx", "bom zip"}},
        {"DoctypeDiLembarKerja",
         "doctype.xlsx",
         Zip({{"xl/workbook.xml", "<workbook><sheets><sheet name=\"A\"/></sheets></workbook>"},
              {"xl/worksheets/sheet1.xml",
               "<?xml version=\"1.0\"?><!DOCTYPE worksheet SYSTEM \"file:///etc/passwd\">"
               "<worksheet><sheetData/></worksheet>"}}),
         {},
         {"doctype.xlsx", "xl/worksheets/sheet1.xml", "DOCTYPE"}},
        {"EntitasBerlipat",
         "entitas.xlsx",
         Zip(test::XlsxParts(KeyAndOneSubject, entities)),
         {},
         {"entitas.xlsx", "xl/sharedStrings.xml", "entitas"}},
        {"DoctypeDiOds",
         "doctype.ods",
         Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
              {"content.xml", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"e\">]><x/>"}}),
         {},
         {"doctype.ods", "content.xml", "DOCTYPE"}},
        {"BarisOdsDiulangTanpaAkhir",
         "ulang.ods",
         Zip(test::OdsParts("<table:table-row table:number-rows-repeated=\"4000000000\">"
                            "<table:table-cell office:value-type=\"string\"><text:p>a</text:p>"
                            "</table:table-cell></table:table-row>")),
         {},
         {"ulang.ods", "50 kali"}},
        {"SelXlsxDiLuarLembar",
         "jauh.xlsx",
         Zip(test::XlsxParts("<row r=\"1\">" + Cell("ZZZZZ1", "a") + "</row>")),
         {},
         {"jauh.xlsx", "ZZZZZ1", "di luar lembar kerja"}},
        {"LembarTanpaBaris",
         "kosong.xlsx",
         Zip(test::XlsxParts("")),
         {},
         {"kosong.xlsx", "tidak berisi baris"}},
        {"CsvKosong", "kosong.csv", Text("\n\n"), {}, {"kosong.csv", "tidak berisi baris"}},
        {"LembarBernamaTidakAda",
         "nama.xlsx",
         Zip(test::XlsxParts(KeyAndOneSubject)),
         {"--sheet", "Kelas 9"},
         {"nama.xlsx", "\"Kelas 9\" tidak ada", "\"Lembar1\""}},
        {"BarisKunciTidakAda",
         "tanpa-kunci.csv",
         Text("Ani,a,b\nBudi,b,c\n"),
         {},
         {"tanpa-kunci.csv", "tidak ada baris kunci"}},
        {"BarisKunciDiLuarTabel",
         "baris.csv",
         Text("Ani,a,b\nBudi,b,c\n"),
         {"--key-row", "9"},
         {"baris.csv", "baris kunci 9 tidak ada"}},
        {"BarisKunciLebihPendek",
         "pendek.csv",
         Text("KUNCI,a,b\nAni,a,b,c\n"),
         {},
         {"pendek.csv", "baris 1", "2 butir", "3 kolom jawaban"}},
        {"KunciTeksLebihPanjang",
         "teks.csv",
         Text("Ani,a,b\n"),
         {"--key", "abc"},
         {"teks.csv", "3 butir", "2 kolom jawaban"}},
        {"KunciBukanHuruf",
         "angka.csv",
         Text("KUNCI,a,7\nAni,a,b\n"),
         {},
         {"angka.csv", "baris 1, butir 2", "\"7\"", "bukan huruf pilihan"}},
        {"LebihDari26Pilihan",
         "pilihan.csv",
         Text("KUNCI,a,b\nAni,a,b\n"),
         {"--options", "27"},
         {"pilihan.csv", "lebih dari 26"}},
        {"LebihDari100000KolomButir",
         "lebar.csv",
         Text(CsvRow("KUNCI", 100001) + CsvRow("Ani", 100001)),
         {},
         {"lebar.csv", "100001 kolom butir", "lebih dari 100000"}},
        {"BarisLebihLebarDariLembarManapun",
         "lebar2.csv",
         Text(CsvRow("Ani", 100020)),
         {},
         {"lebar2.csv", "baris 1", "lebih dari 100000 kolom"}},
        {"SelLebihDari1MB",
         "panjang.csv",
         Text("KUNCI,a\nAni," + std::string((1 << 20) + 1, 'a') + "\n"),
         {},
         {"panjang.csv", "baris 2, kolom B", "1 MB"}},
        {"SelRaksasa",
         "raksasa.csv",
         Text("Ani,\"" + std::string(5 << 20, 'a') + "\"\n"),
         {},
         {"raksasa.csv", "1 MB"}},
        {"SelSalahDiimporBilaTidakDiizinkan",
         "salah.csv",
         Text("KUNCI,a,b\nAni,a,?\n"),
         {},
         {"salah.csv", "1 sel", "Baris 2, kolom C: \"?\"", "--invalid-as-blank"}},
        {"NamaBukanUtf8DiXlsx",
         "nama.xlsx",
         Zip(test::XlsxParts("<row r=\"1\">" + Cell("A1", "KUNCI") + Cell("B1", "a") +
                             "</row><row r=\"2\">" + Cell("A2", "Ani \xff\xfe") + Cell("B2", "a") +
                             "</row>")),
         {},
         {"nama.xlsx", "baris 2, kolom A", "bukan UTF-8", "tanda pengganti"},
         true},
    };
}

class HostileSpreadsheet : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileSpreadsheet, IsRefusedWithItsPlaceAndChangesNothing) {
    const HostileCase& hostile = GetParam();
    test::TempFolder folder;
    const std::string input = folder.File(hostile.FileName);
    hostile.Write(input);
    // The document the import would write over.
    const std::string output = folder.File("kelas.tav");
    test::WriteFile(output, "dokumen lama");

    std::vector<std::string> arguments = {"import", input, output};
    arguments.insert(arguments.end(), hostile.Options.begin(), hostile.Options.end());
    const test::Outcome outcome = test::RunCommand(arguments);
    for (const std::string& fragment : hostile.Message) {
        EXPECT_THAT(outcome.Err, HasSubstr(fragment));
    }
    if (hostile.Accepted) {
        EXPECT_EQ(outcome.Status, 0);
        EXPECT_THAT(test::ReadFile(output), HasSubstr("Ani \xEF\xBF\xBD\xEF\xBF\xBD"));
        return;
    }
    EXPECT_EQ(outcome.Status, 1);
    // One message: one line, but for the list of invalid cells.
    EXPECT_EQ(outcome.Err.back(), '\n');
    EXPECT_EQ(test::ReadFile(output), "dokumen lama");
    // The analyses refuse it the same way.
    std::vector<std::string> stats = {"stats", input};
    stats.insert(stats.end(), hostile.Options.begin(), hostile.Options.end());
    EXPECT_EQ(test::RunCommand(stats).Status, 1);
}

INSTANTIATE_TEST_SUITE_P(Import, HostileSpreadsheet, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<HostileCase>& param) {
                             return std::string(param.param.Name);
                         });

} // namespace
} // namespace taviro
