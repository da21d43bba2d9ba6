#include "core/import/import_check.h"

#include "core/document/xml_fields.h"
#include "core/import/import_cells.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace taviro {

namespace {

// Item columns beyond this are refused before anything else is looked at.
constexpr std::size_t MaxItemColumns = 100000;
constexpr int MaxOptions = 26;
// How far the answers may outgrow the table, the same bounds as for a zip archive.
constexpr std::uint64_t MaxExpansion = 50;
constexpr std::uint64_t MinExpansionBytes = std::uint64_t{16} << 20;

std::string CellPlace(std::size_t row, std::size_t column) {
    return "baris " + IntToText(static_cast<long long>(row + 1)) + ", kolom " +
           ColumnLetters(column);
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t Shown = 40;
    if (text.size() > Shown) {
        std::size_t cut = Shown;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        return "\"" + std::string(text.substr(0, cut)) + "...\"";
    }
    return "\"" + std::string(text) + "\"";
}

// One pass over the table under the mapping: the check, and the raw data when asked for.
class ImportWalk {
public:
    ImportWalk(const CellTable& table, const ImportMapping& mapping, const std::string& fileName)
        : table_(table), mapping_(mapping), fileName_(fileName) {}

    // Appending takes the open document's key and items; a key row in the table is then left out
    // of the subjects but not read.
    void UseOpenDocument(const TDataMentah& open) { openDocument_ = &open; }

    ImportCheck Run(TDataMentah* out);

private:
    const CellTable& table_;
    const ImportMapping& mapping_;
    const std::string& fileName_;
    const TDataMentah* openDocument_ = nullptr;
    bool choice_ = true;
    std::optional<std::size_t> keyRow_;
    std::size_t answerFrom_ = 0;
    std::size_t items_ = 0;
    // Multiple choice: the key letters in lower case. Essay: the ideal scores, document form.
    std::vector<std::string> key_;
    int options_ = 0;
    bool fixedOptions_ = false;
    // Multiple choice with the options found from the answers: the letters used, bit 0 for 'a'.
    std::uint32_t lettersUsed_ = 0;
    std::size_t subjects_ = 0;
    ImportCheck check_;
    // Multiple choice in one answer-string column: what each byte of the string brings in, worked
    // out once per reading of the subjects instead of for each of a district's answers.
    struct StringByte {
        char Answer = '*';        // as stored; '*' for an invalid byte too
        std::uint32_t Letter = 0; // the option's bit in lettersUsed_
        bool Invalid = false;
    };
    std::array<StringByte, 256> stringBytes_{};
    void TakeStringBytes();

    [[noreturn]] void Fail(const std::string& problem) const {
        throw TaviroError("Berkas \"" + ShortPathText(fileName_) +
                          "\" tidak dapat diimpor: " + problem + ".");
    }
    void CheckColumn(std::optional<std::size_t> column, const std::string& role) const;
    void FindKeyRow();
    void FindItems();
    void ReadKey();
    void ReadKeyPieces(const std::vector<std::string_view>& pieces, const std::string& place);
    void TakeOptions();
    void Invalid(std::size_t row, std::size_t column, std::string_view value);
    bool ReadSubject(std::size_t row, TJawaban& subject);
    std::vector<std::string> ItemLabels() const;
    void ReadSubjects(TDataMentah* out);
    int OptionsFromLettersUsed() const;
};

void ImportWalk::CheckColumn(std::optional<std::size_t> column, const std::string& role) const {
    if (column && *column >= table_.MaxColumnCount()) {
        Fail("kolom " + role + " (" + ColumnLetters(*column) +
             ") berada di luar tabel, yang kolom terakhirnya " +
             ColumnLetters(table_.MaxColumnCount() - 1));
    }
}

void ImportWalk::FindKeyRow() {
    if (openDocument_ != nullptr || mapping_.Key == KeySource::NamedRow) {
        if (mapping_.NameColumn) {
            for (std::size_t row = mapping_.HasHeader ? 1 : 0; row < table_.RowCount(); ++row) {
                if (IsKeyName(table_.Cell(row, *mapping_.NameColumn))) {
                    keyRow_ = row;
                    break;
                }
            }
        }
        if (!keyRow_ && openDocument_ == nullptr) {
            Fail(std::string("tidak ada baris ") + (choice_ ? "kunci" : "skor ideal") +
                 " (baris yang kolom namanya berisi \"" + (choice_ ? "KUNCI" : "SKOR IDEAL") +
                 "\"); tunjuk baris kuncinya atau berikan kuncinya");
        }
    } else if (mapping_.Key == KeySource::Row) {
        if (mapping_.KeyRow >= table_.RowCount() || (mapping_.HasHeader && mapping_.KeyRow == 0)) {
            Fail("baris kunci " + IntToText(static_cast<long long>(mapping_.KeyRow + 1)) +
                 " tidak ada dalam tabel, yang berisi " +
                 IntToText(static_cast<long long>(table_.RowCount())) + " baris" +
                 (mapping_.HasHeader ? " termasuk baris judul" : ""));
        }
        keyRow_ = mapping_.KeyRow;
    }
}

void ImportWalk::FindItems() {
    if (mapping_.AnswerStringColumn) {
        return; // the key gives the items
    }
    answerFrom_ = mapping_.AnswerFrom;
    std::size_t last = 0;
    if (mapping_.AnswerTo) {
        if (*mapping_.AnswerTo < answerFrom_) {
            Fail("kolom jawaban " + ColumnLetters(answerFrom_) + " sampai " +
                 ColumnLetters(*mapping_.AnswerTo) + " terbalik");
        }
        last = *mapping_.AnswerTo + 1;
    } else {
        // Through the last column that holds anything: spreadsheets often carry empty formatted
        // columns past the data.
        for (std::size_t row = 0; row < table_.RowCount(); ++row) {
            const CellTable::RowView cells = table_.Row(row);
            std::size_t end = cells.Size();
            while (end > std::max(answerFrom_, last) && TrimCell(cells[end - 1]).empty()) {
                --end;
            }
            last = std::max(last, end);
        }
        if (last <= answerFrom_) {
            Fail("tidak ada jawaban mulai kolom " + ColumnLetters(answerFrom_));
        }
    }
    items_ = last - answerFrom_;
    if (items_ > MaxItemColumns) {
        Fail("ada " + IntToText(static_cast<long long>(items_)) +
             " kolom butir, lebih dari 100000");
    }
}

void ImportWalk::ReadKeyPieces(const std::vector<std::string_view>& pieces,
                               const std::string& place) {
    if (!mapping_.AnswerStringColumn && pieces.size() != items_) {
        Fail("kunci " + place + " berisi " + IntToText(static_cast<long long>(pieces.size())) +
             " butir, padahal ada " + IntToText(static_cast<long long>(items_)) + " kolom jawaban");
    }
    items_ = pieces.size();
    for (std::size_t item = 0; item < pieces.size(); ++item) {
        const std::string_view piece = TrimCell(pieces[item]);
        const std::string where = place + ", butir " + IntToText(static_cast<long long>(item + 1));
        if (choice_) {
            const char letter = ChoiceAnswer(piece);
            if (letter == 0 || letter == '*') {
                Fail("kunci " + where + " (" + Quoted(piece) + ") bukan huruf pilihan");
            }
            key_.emplace_back(1, static_cast<char>(letter | 0x20));
        } else {
            const std::optional<std::string> score = EssayScore(piece);
            if (!score || *score == "*") {
                Fail("skor ideal " + where + " (" + Quoted(piece) + ") bukan angka");
            }
            key_.push_back(*score);
        }
    }
}

void ImportWalk::ReadKey() {
    std::vector<std::string_view> pieces;
    std::string place;
    std::string keyText;
    const auto splitText = [&](std::string_view text) {
        text = TrimCell(text);
        if (choice_) {
            for (std::size_t i = 0; i < text.size(); ++i) {
                pieces.push_back(text.substr(i, 1));
            }
        } else if (!text.empty()) {
            ForEachEssayPiece(text, [&](std::string_view piece) { pieces.push_back(piece); });
        }
    };
    if (openDocument_ != nullptr) {
        keyText = openDocument_->Kunci;
        if (!choice_) {
            // The document keeps its ideal scores joined by ','.
            ForEachEssayPiece(keyText, [&](std::string_view piece) { pieces.push_back(piece); });
        } else {
            splitText(keyText);
        }
        place = "dokumen yang terbuka";
        if (!mapping_.AnswerStringColumn && pieces.size() != items_) {
            Fail("dokumen yang terbuka memiliki " + IntToText(openDocument_->JumButir) +
                 " butir, tetapi ada " + IntToText(static_cast<long long>(items_)) +
                 " kolom jawaban");
        }
    } else if (mapping_.Key == KeySource::Text) {
        splitText(mapping_.KeyText);
        place = "yang diberikan";
    } else if (mapping_.AnswerStringColumn) {
        splitText(table_.Cell(*keyRow_, *mapping_.AnswerStringColumn));
        place = "pada " + CellPlace(*keyRow_, *mapping_.AnswerStringColumn);
    } else {
        const CellTable::RowView cells = table_.Row(*keyRow_);
        std::size_t end = answerFrom_ + items_;
        while (end > answerFrom_ && TrimCell(cells[end - 1]).empty()) {
            --end;
        }
        for (std::size_t column = answerFrom_; column < end; ++column) {
            pieces.push_back(cells[column]);
        }
        place = "pada baris " + IntToText(static_cast<long long>(*keyRow_ + 1));
    }
    if (pieces.empty()) {
        Fail(std::string(choice_ ? "kunci" : "skor ideal") + " " + place + " kosong");
    }
    ReadKeyPieces(pieces, place);
    if (items_ > static_cast<std::size_t>(MaxItems)) {
        Fail("ada " + IntToText(static_cast<long long>(items_)) +
             " butir, lebih dari yang dapat dimuat dokumen (" + IntToText(MaxItems) + ")");
    }
}

void ImportWalk::TakeOptions() {
    if (!choice_) {
        return;
    }
    if (mapping_.JumPilihan > MaxOptions) {
        Fail("jumlah pilihan " + IntToText(mapping_.JumPilihan) + " lebih dari 26 (a sampai z)");
    }
    if (openDocument_ != nullptr && openDocument_->JumPilihan > 0) {
        options_ = std::min(openDocument_->JumPilihan, MaxOptions);
        fixedOptions_ = true;
    } else if (mapping_.JumPilihan > 0) {
        options_ = mapping_.JumPilihan;
        fixedOptions_ = true;
    }
    for (std::size_t item = 0; item < key_.size(); ++item) {
        const int option = key_[item][0] - 'a' + 1;
        if (fixedOptions_ && option > options_) {
            Fail("kunci butir " + IntToText(static_cast<long long>(item + 1)) + " (\"" +
                 key_[item] + "\") di luar " + IntToText(options_) + " pilihan");
        }
        options_ = std::max(options_, option);
    }
}

void ImportWalk::Invalid(std::size_t row, std::size_t column, std::string_view value) {
    if (check_.Invalid.size() < ImportCheck::MaxListed) {
        check_.Invalid.push_back({row, column, std::string(value)});
    }
    ++check_.InvalidCount;
}

// Reads one subject's row; false for a row with nothing in it.
bool ImportWalk::ReadSubject(std::size_t row, TJawaban& subject) {
    const CellTable::RowView cells = table_.Row(row);
    bool filled = false;
    if (mapping_.NameColumn) {
        const std::string_view name = TrimCell(cells[*mapping_.NameColumn]);
        subject.Nama.assign(name);
        filled = !name.empty();
    }
    if (mapping_.NumberColumn) {
        const std::string_view number = TrimCell(cells[*mapping_.NumberColumn]);
        const std::optional<int> value = ParseInt(number);
        if (value && *value >= 0) {
            subject.NoSubyek = IntToText(*value);
        } else if (!number.empty()) {
            Invalid(row, *mapping_.NumberColumn, number);
        }
        filled = filled || !number.empty();
    }
    std::string& answers = subject.Jwb;
    const std::size_t invalidBefore = check_.InvalidCount;
    if (mapping_.AnswerStringColumn) {
        const std::size_t column = *mapping_.AnswerStringColumn;
        const std::string_view cell = TrimCell(cells[column]);
        filled = filled || !cell.empty();
        bool valid = true;
        if (choice_) {
            answers.assign(items_, '*');
            valid = cell.size() <= items_;
            const std::size_t present = std::min(cell.size(), items_);
            char* const mark = answers.data();
            std::uint32_t used = 0;
            bool refused = false;
            for (std::size_t item = 0; item < present; ++item) {
                const StringByte& byte = stringBytes_[static_cast<unsigned char>(cell[item])];
                mark[item] = byte.Answer;
                used |= byte.Letter;
                refused = refused || byte.Invalid;
            }
            lettersUsed_ |= used;
            valid = valid && !refused;
        } else {
            std::size_t item = 0;
            if (!cell.empty()) {
                ForEachEssayPiece(cell, [&](std::string_view piece) {
                    const std::optional<std::string> score = EssayScore(piece);
                    valid = valid && score && item < items_;
                    if (item < items_) {
                        answers += (item == 0 ? "" : ",") + score.value_or("*");
                    }
                    ++item;
                });
            }
            for (; item < items_; ++item) {
                answers += item == 0 ? "*" : ",*";
            }
        }
        if (!valid) {
            Invalid(row, column, cell);
        }
    } else if (choice_) {
        answers.resize(items_);
        for (std::size_t item = 0; item < items_; ++item) {
            const std::string_view cell = cells[answerFrom_ + item];
            char letter = ChoiceAnswer(cell);
            if (letter != '*' && letter != 0) {
                const int option = (letter | 0x20) - 'a' + 1;
                if (fixedOptions_ && option > options_) {
                    letter = 0;
                } else {
                    lettersUsed_ |= 1U << (option - 1);
                }
            }
            if (letter == 0) {
                Invalid(row, answerFrom_ + item, TrimCell(cell));
                letter = '*';
            }
            filled = filled || !cell.empty();
            answers[item] = letter;
        }
    } else {
        for (std::size_t item = 0; item < items_; ++item) {
            const std::string_view cell = cells[answerFrom_ + item];
            std::optional<std::string> score = EssayScore(cell);
            if (!score) {
                Invalid(row, answerFrom_ + item, TrimCell(cell));
            }
            filled = filled || !cell.empty();
            if (item > 0) {
                answers += ',';
            }
            answers += score.value_or("*");
        }
    }
    // A row with nothing but blanks is a gap in the sheet, not a subject.
    return filled || check_.InvalidCount != invalidBefore;
}

std::vector<std::string> ImportWalk::ItemLabels() const {
    std::vector<std::string> labels;
    if (mapping_.HasHeader && !mapping_.AnswerStringColumn) {
        for (std::size_t item = 0; item < items_; ++item) {
            const std::string_view cell = TrimCell(table_.Cell(0, answerFrom_ + item));
            if (!ParseReal(cell, '.').has_value()) {
                labels.clear();
                break;
            }
            labels.emplace_back(cell);
        }
    }
    if (labels.empty()) {
        for (std::size_t item = 0; item < items_; ++item) {
            labels.push_back(IntToText(static_cast<long long>(item + 1)));
        }
    }
    return labels;
}

// The options are the letters from 'a' on that the key and the answers use without a gap, and at
// least as many as the key needs.
int ImportWalk::OptionsFromLettersUsed() const {
    int options = options_;
    while (options < MaxOptions && (lettersUsed_ & (1U << options)) != 0) {
        ++options;
    }
    return options;
}

void ImportWalk::TakeStringBytes() {
    for (int value = 0; value < 256; ++value) {
        const char c = static_cast<char>(value);
        const char letter = c == ' ' ? '*' : ChoiceAnswer(std::string_view(&c, 1));
        const int option = (letter | 0x20) - 'a' + 1;
        StringByte& byte = stringBytes_[static_cast<std::size_t>(value)];
        byte = StringByte();
        if (letter == 0 || (letter != '*' && fixedOptions_ && option > options_)) {
            byte.Invalid = true;
        } else {
            byte.Answer = letter;
            byte.Letter = letter == '*' ? 0U : 1U << (option - 1);
        }
    }
}

void ImportWalk::ReadSubjects(TDataMentah* out) {
    TakeStringBytes();
    const std::size_t firstRow = mapping_.HasHeader ? 1 : 0;
    if (out != nullptr) {
        out->Jawaban.reserve(out->Jawaban.size() + table_.RowCount() - firstRow);
    }
    TJawaban subject;
    std::size_t subjects = 0;
    for (std::size_t row = firstRow; row < table_.RowCount(); ++row) {
        if (keyRow_ && row == *keyRow_) {
            continue;
        }
        subject.Clear();
        if (!ReadSubject(row, subject)) {
            continue;
        }
        ++subjects;
        if (out != nullptr) {
            out->Jawaban.push_back(std::move(subject));
        }
    }
    subjects_ = subjects;
}

ImportCheck ImportWalk::Run(TDataMentah* out) {
    choice_ = (openDocument_ != nullptr ? openDocument_->Kind : mapping_.Kind) ==
              AnalyzerKind::PilihanGanda;
    if (table_.RowCount() == 0 || table_.MaxColumnCount() == 0) {
        Fail("lembar kerjanya tidak berisi baris");
    }
    CheckColumn(mapping_.NameColumn, "nama");
    CheckColumn(mapping_.NumberColumn, "nomor subyek");
    CheckColumn(mapping_.AnswerStringColumn, "jawaban");
    if (!mapping_.AnswerStringColumn) {
        CheckColumn(mapping_.AnswerFrom, "jawaban pertama");
    }
    FindKeyRow();
    FindItems();
    ReadKey();
    TakeOptions();
    // Short rows under a wide key fill up with blanks: a sheet of a few megabytes could ask for
    // gigabytes of answers.
    const std::uint64_t answerBytes = static_cast<std::uint64_t>(table_.RowCount()) * items_;
    if (answerBytes > std::max<std::uint64_t>(MinExpansionBytes, MaxExpansion * table_.Bytes())) {
        Fail("jawabannya akan mengembang lebih dari 50 kali ukuran lembar kerjanya (" +
             IntToText(static_cast<long long>(table_.RowCount())) + " baris kali " +
             IntToText(static_cast<long long>(items_)) + " butir)");
    }

    check_.Notes = table_.Notes;
    ReadSubjects(out);
    if (choice_ && !fixedOptions_) {
        const int options = OptionsFromLettersUsed();
        if (options < 32 && (lettersUsed_ >> options) != 0) {
            // A letter far past the others is a slip of the hand, not one more option: read again
            // with the options fixed, so that it is listed as invalid.
            options_ = options;
            fixedOptions_ = true;
            check_ = ImportCheck();
            check_.Notes = table_.Notes;
            if (out != nullptr) {
                out->Jawaban.clear();
            }
            ReadSubjects(out);
        } else {
            options_ = options;
        }
    }
    const std::size_t subjects = subjects_;
    if (subjects == 0) {
        Fail("tidak ada baris subyek (hanya baris judul atau kunci)");
    }
    const std::size_t present =
        openDocument_ != nullptr ? static_cast<std::size_t>(openDocument_->JawabanCount()) : 0;
    if (subjects + present > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Fail("subyeknya terlalu banyak");
    }
    check_.JumSubyek = static_cast<int>(subjects);
    check_.JumButir = static_cast<int>(items_);
    check_.JumPilihan = choice_ ? options_ : 0;
    for (std::size_t item = 0; item < key_.size(); ++item) {
        check_.Kunci += (choice_ || item == 0 ? "" : ",") + key_[item];
    }
    if (out != nullptr && openDocument_ == nullptr) {
        out->Kunci = check_.Kunci;
        out->JumButir = check_.JumButir;
        out->JumPilihan = check_.JumPilihan;
        out->JumSubyek = check_.JumSubyek;
        out->NoButir = ItemLabels();
    }
    return check_;
}

} // namespace

std::vector<std::string> ImportCheck::InvalidLines() const {
    std::vector<std::string> lines;
    for (const InvalidCell& cell : Invalid) {
        std::string place = CellPlace(cell.Row, cell.Column);
        place[0] = 'B';
        lines.push_back(place + ": " + Quoted(cell.Value));
    }
    if (InvalidCount > Invalid.size()) {
        lines.push_back("... dan " +
                        IntToText(static_cast<long long>(InvalidCount - Invalid.size())) +
                        " sel lain");
    }
    return lines;
}

ImportCheck CheckImport(const CellTable& table, const ImportMapping& mapping,
                        const std::string& fileName) {
    return ImportWalk(table, mapping, fileName).Run(nullptr);
}

TDataMentah BuildImportedData(const CellTable& table, const ImportMapping& mapping,
                              const std::string& fileName) {
    ImportCheck check;
    return BuildImportedData(table, mapping, fileName, check);
}

TDataMentah BuildImportedData(const CellTable& table, const ImportMapping& mapping,
                              const std::string& fileName, ImportCheck& check) {
    TDataMentah data(mapping.Kind);
    check = ImportWalk(table, mapping, fileName).Run(&data);
    data.IsChanged = true;
    data.IsNeedRecalc = true;
    return data;
}

void AppendImportedSubjects(TDataMentah& data, const CellTable& table, const ImportMapping& mapping,
                            const std::string& fileName) {
    TDataMentah added(data.Kind);
    ImportWalk walk(table, mapping, fileName);
    walk.UseOpenDocument(data);
    const ImportCheck check = walk.Run(&added);
    data.Jawaban.reserve(data.Jawaban.size() + added.Jawaban.size());
    for (TJawaban& subject : added.Jawaban) {
        data.Jawaban.push_back(std::move(subject));
    }
    data.JumSubyek = data.JawabanCount();
    if (check.JumPilihan > data.JumPilihan) {
        data.JumPilihan = check.JumPilihan;
    }
    data.IsChanged = true;
    data.IsNeedRecalc = true;
}

} // namespace taviro
