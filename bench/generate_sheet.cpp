// Writes a big synthetic sheet of multiple-choice answers to import:
//   taviro-generate-sheet FORMAT LAYOUT SUBJECTS ITEMS SEED OUT
// FORMAT csv or xlsx; LAYOUT "string" (name, then the whole answer string in one column) or
// "columns" (name, then one answer per column). The first row is the key, named KUNCI; each
// subject answers the key's letter with a chance that falls over the items, else another letter,
// and leaves about 2 % blank. The same seed gives the same sheet.
#include <zip.h>

#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr char Letters[] = "abcde";

struct Sheet {
    std::string Key;
    std::mt19937_64 Random;
    std::uniform_real_distribution<double> Unit{0.0, 1.0};

    // One subject's answers, '*' for a blank.
    std::string Answers() {
        std::string answers(Key.size(), '*');
        const double ability = Unit(Random);
        for (std::size_t item = 0; item < Key.size(); ++item) {
            const double draw = Unit(Random);
            if (draw < 0.02) {
                continue;
            }
            const double easiness =
                1.0 - static_cast<double>(item) / (2.0 * static_cast<double>(Key.size()));
            answers[item] = Unit(Random) < 0.5 * (ability + easiness)
                                ? Key[item]
                                : Letters[static_cast<std::size_t>(Unit(Random) * 5) % 5];
        }
        return answers;
    }
};

std::string ColumnName(std::size_t column) {
    std::string letters;
    for (std::size_t rest = column + 1; rest > 0; rest = (rest - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    }
    return letters;
}

void WriteCsv(Sheet& sheet, bool string, long subjects, const std::string& out) {
    std::ofstream file(out, std::ios::binary);
    std::string line;
    const auto write = [&](const std::string& name, const std::string& answers) {
        line = name;
        if (string) {
            line += ',';
            line += answers;
        } else {
            for (const char answer : answers) {
                line += ',';
                if (answer != '*') {
                    line += answer;
                }
            }
        }
        line += '\n';
        file << line;
    };
    write("KUNCI", sheet.Key);
    for (long subject = 0; subject < subjects; ++subject) {
        write("Siswa " + std::to_string(subject + 1), sheet.Answers());
    }
}

// The parts of a workbook as spreadsheet programs write them: the letters as shared strings.
void WriteXlsx(Sheet& sheet, bool string, long subjects, const std::string& out) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                      "<sheetData>";
    long row = 0;
    const auto write = [&](const std::string& name, const std::string& answers) {
        const std::string number = std::to_string(++row);
        xml += "<row r=\"" + number + "\"><c r=\"A" + number + "\" t=\"inlineStr\"><is><t>" + name +
               "</t></is></c>";
        if (string) {
            xml += "<c r=\"B" + number + "\" t=\"inlineStr\"><is><t>" + answers + "</t></is></c>";
        } else {
            for (std::size_t item = 0; item < answers.size(); ++item) {
                if (answers[item] != '*') {
                    xml += "<c r=\"" + ColumnName(item + 1) + number + "\" t=\"s\"><v>" +
                           std::to_string(answers[item] - 'a') + "</v></c>";
                }
            }
        }
        xml += "</row>";
    };
    write("KUNCI", sheet.Key);
    for (long subject = 0; subject < subjects; ++subject) {
        write("Siswa " + std::to_string(subject + 1), sheet.Answers());
    }
    xml += "</sheetData></worksheet>";
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Jawaban\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships><Relationship Id=\"rId1\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst><si><t>a</t></si>"
                                 "<si><t>b</t></si><si><t>c</t></si><si><t>d</t></si><si><t>e</t>"
                                 "</si></sst>"},
        {"xl/worksheets/sheet1.xml", xml}};
    int error = 0;
    zip_t* archive = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : parts) {
        zip_file_add(archive, name.c_str(),
                     zip_source_buffer(archive, content.data(), content.size(), 0),
                     ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "Pemakaian: taviro-generate-sheet csv|xlsx string|columns SUBYEK BUTIR BENIH "
                     "KELUARAN\n";
        return 2;
    }
    const std::string format = argv[1];
    const bool string = std::string(argv[2]) == "string";
    const long subjects = std::stol(argv[3]);
    const long items = std::stol(argv[4]);
    Sheet sheet;
    sheet.Random.seed(std::stoull(argv[5]));
    for (long item = 0; item < items; ++item) {
        sheet.Key += Letters[sheet.Random() % 5];
    }
    if (format == "xlsx") {
        WriteXlsx(sheet, string, subjects, argv[6]);
    } else {
        WriteCsv(sheet, string, subjects, argv[6]);
    }
    return 0;
}
