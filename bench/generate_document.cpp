// Writes a synthetic document: generate_document KIND SUBJECTS ITEMS SEED OUT [ANSWERS]
// (KIND is pilihan-ganda or uraian), scored. ANSWERS, for multiple choice, receives the same test
// as bytes for other tools: the key (ITEMS bytes), then each subject's answers (ITEMS bytes each),
// an option as 1 .. JumPilihan and a blank as 0.
#include "core/analysis/anal_butir_soal.h"
#include "core/session.h"
#include "core/taviro_error.h"
#include "document_generator.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

char OptionByte(char answer) {
    const char lower =
        (answer >= 'A' && answer <= 'Z') ? static_cast<char>(answer - 'A' + 'a') : answer;
    return (lower >= 'a' && lower <= 'z') ? static_cast<char>(lower - 'a' + 1) : char{0};
}

void WriteAnswers(const taviro::TDataMentah& data, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const auto items = static_cast<std::size_t>(data.JumButir);
    std::string row(items, '\0');
    for (std::size_t i = 0; i < items; ++i) {
        row[i] = i < data.Kunci.size() ? OptionByte(data.Kunci[i]) : char{0};
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
    for (const taviro::TJawaban& subject : data.Jawaban) {
        for (std::size_t i = 0; i < items; ++i) {
            row[i] = i < subject.Jwb.size() ? OptionByte(subject.Jwb[i]) : char{0};
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    if (!out.flush()) {
        throw taviro::TaviroError("Berkas \"" + path + "\" tidak dapat ditulis.");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 7) {
        std::cerr << "Pemakaian: taviro-generate pilihan-ganda|uraian SUBYEK BUTIR BENIH KELUARAN "
                     "[JAWABAN]\n";
        return 2;
    }
    const std::string kindText = argv[1];
    const auto kind =
        kindText == "uraian" ? taviro::AnalyzerKind::Uraian : taviro::AnalyzerKind::PilihanGanda;
    try {
        taviro::Session session(kind);
        taviro::bench::GenerateRawData(session.DataMentah(), std::stoi(argv[2]), std::stoi(argv[3]),
                                       std::stoull(argv[4]));
        if (argc == 7) {
            WriteAnswers(session.DataMentah(), argv[6]);
        }
        // Saved as after a scoring, as teachers' documents usually are.
        taviro::TAnalButirSoal analyses;
        session.DataSkor().ScoreAll(session.DataMentah(), analyses);
        session.SaveDocument(argv[5]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
