#include "views/impor_spreadsheet.h"

#include "core/import/import_cells.h"
#include "core/import/spreadsheet_reader.h"
#include "core/taviro_error.h"
#include "core/text/number_text.h"

#include <algorithm>

namespace taviro {

namespace {

std::string CountText(std::size_t count) {
    return IntToText(static_cast<long long>(count));
}

} // namespace

std::string_view TFImporSpreadsheet::RoleCaption(ColumnRole role) {
    switch (role) {
    case ColumnRole::Nama:
        return "Nama";
    case ColumnRole::Nomor:
        return "Nomor";
    case ColumnRole::Jawaban:
        return "Jawaban";
    case ColumnRole::StringJawaban:
        return "String jawaban";
    case ColumnRole::Abaikan:
        break;
    }
    return "Abaikan";
}

void TFImporSpreadsheet::Load(const std::string& path) {
    Load(ReadSpreadsheet(path), path);
}

void TFImporSpreadsheet::Load(CellTable table, const std::string& fileName) {
    table_ = std::move(table);
    fileName_ = fileName;
    mapping_ = GuessMapping(table_, kind_);
    mapping_.HasHeader = GuessHeader(table_, mapping_);
    accepted_ = false;
    Recheck();
}

std::size_t TFImporSpreadsheet::PreviewRowCount() const {
    return std::min(table_.RowCount(), PreviewRows);
}

std::string TFImporSpreadsheet::ColumnHeading(std::size_t column) const {
    return ColumnLetters(column) + "\n" + std::string(RoleCaption(RoleOf(column)));
}

std::string TFImporSpreadsheet::RowHeading(std::size_t row) const {
    std::string text = CountText(row + 1);
    if (row == 0 && mapping_.HasHeader) {
        return text + " judul";
    }
    if (purpose_ == Purpose::NewDocument && mapping_.Key == KeySource::Row &&
        mapping_.KeyRow == row) {
        return text + " kunci";
    }
    return text;
}

bool TFImporSpreadsheet::InAnswerBlock(std::size_t column) const {
    if (mapping_.AnswerStringColumn) {
        return false;
    }
    const std::size_t last =
        mapping_.AnswerTo.value_or(std::max(ColumnCount(), mapping_.AnswerFrom + 1) - 1);
    return column >= mapping_.AnswerFrom && column <= last;
}

TFImporSpreadsheet::ColumnRole TFImporSpreadsheet::RoleOf(std::size_t column) const {
    if (mapping_.NameColumn == column) {
        return ColumnRole::Nama;
    }
    if (mapping_.NumberColumn == column) {
        return ColumnRole::Nomor;
    }
    if (mapping_.AnswerStringColumn == column) {
        return ColumnRole::StringJawaban;
    }
    return InAnswerBlock(column) ? ColumnRole::Jawaban : ColumnRole::Abaikan;
}

void TFImporSpreadsheet::SetRole(std::size_t column, ColumnRole role) {
    if (RoleOf(column) == role) {
        return;
    }
    const bool wasAnswer = InAnswerBlock(column);
    if (mapping_.NameColumn == column) {
        mapping_.NameColumn.reset();
    }
    if (mapping_.NumberColumn == column) {
        mapping_.NumberColumn.reset();
    }
    if (mapping_.AnswerStringColumn == column) {
        mapping_.AnswerStringColumn.reset();
        // The answers were one string: without it they are the columns after the name.
        mapping_.AnswerFrom = column;
        mapping_.AnswerTo = column;
    }
    if (wasAnswer) {
        // The block keeps its part before the column; a first column taken out leaves the rest.
        const std::size_t last = mapping_.AnswerTo.value_or(ColumnCount() - 1);
        if (column == mapping_.AnswerFrom && column < last) {
            mapping_.AnswerFrom = column + 1;
        } else if (column > mapping_.AnswerFrom) {
            mapping_.AnswerTo = column - 1;
        }
    }
    switch (role) {
    case ColumnRole::Nama:
        mapping_.NameColumn = column;
        break;
    case ColumnRole::Nomor:
        mapping_.NumberColumn = column;
        break;
    case ColumnRole::StringJawaban:
        mapping_.AnswerStringColumn = column;
        break;
    case ColumnRole::Jawaban:
        if (mapping_.AnswerStringColumn ||
            (wasAnswer && mapping_.AnswerTo && *mapping_.AnswerTo < mapping_.AnswerFrom)) {
            mapping_.AnswerStringColumn.reset();
            mapping_.AnswerFrom = column;
            mapping_.AnswerTo = column;
        } else {
            const std::size_t last = mapping_.AnswerTo.value_or(ColumnCount() - 1);
            mapping_.AnswerFrom = std::min(mapping_.AnswerFrom, column);
            mapping_.AnswerTo = std::max(last, column);
        }
        // Name and number inside the block are no longer answers.
        for (std::optional<std::size_t>* other : {&mapping_.NameColumn, &mapping_.NumberColumn}) {
            if (*other && InAnswerBlock(**other)) {
                other->reset();
            }
        }
        break;
    case ColumnRole::Abaikan:
        break;
    }
    Recheck();
}

void TFImporSpreadsheet::SetHeader(bool hasHeader) {
    mapping_.HasHeader = hasHeader;
    Recheck();
}

void TFImporSpreadsheet::SetKeySource(KeySource source, std::size_t row, const std::string& text) {
    mapping_.Key = source;
    mapping_.KeyRow = row;
    mapping_.KeyText = text;
    Recheck();
}

void TFImporSpreadsheet::Recheck() {
    check_.reset();
    error_.clear();
    try {
        if (purpose_ == Purpose::Append) {
            if (openDocument_ == nullptr) {
                return;
            }
            // Tried on an empty copy of the open document: the item count must match it.
            TDataMentah trial(openDocument_->Kind);
            trial.JumButir = openDocument_->JumButir;
            trial.JumPilihan = openDocument_->JumPilihan;
            trial.Kunci = openDocument_->Kunci;
            AppendImportedSubjects(trial, table_, mapping_, fileName_);
            // The cells are listed by the check, which needs a key: the open one.
            ImportMapping checked = mapping_;
            checked.Key = KeySource::Text;
            checked.KeyText = openDocument_->Kunci;
            // Letters past the open document's options are not answers there.
            if (kind_ == AnalyzerKind::PilihanGanda) {
                checked.JumPilihan = openDocument_->JumPilihan;
            }
            ImportCheck check = CheckImport(table_, checked, fileName_);
            check.JumSubyek = trial.JumSubyek;
            check_ = std::move(check);
        } else {
            check_ = CheckImport(table_, mapping_, fileName_);
        }
    } catch (const TaviroError& error) {
        error_ = error.what();
        check_.reset();
    }
    accepted_ = false;
}

std::vector<std::string> TFImporSpreadsheet::CheckLines() const {
    if (!check_) {
        return {error_};
    }
    std::vector<std::string> lines;
    std::string counts = "Jumlah subyek: " + IntToText(check_->JumSubyek) +
                         ", jumlah butir soal: " + IntToText(check_->JumButir);
    if (kind_ == AnalyzerKind::PilihanGanda) {
        counts += ", jumlah pilihan jawaban: " + IntToText(check_->JumPilihan);
    }
    lines.push_back(counts);
    if (check_->InvalidCount == 0) {
        lines.push_back("Semua sel sah.");
    } else {
        lines.push_back(CountText(check_->InvalidCount) + " sel bukan " +
                        (kind_ == AnalyzerKind::PilihanGanda ? "jawaban" : "skor") +
                        " yang sah; jika diimpor, sel itu menjadi jawaban kosong:");
        for (const std::string& line : check_->InvalidLines()) {
            lines.push_back(line);
        }
    }
    for (const std::string& note : check_->Notes) {
        lines.push_back(note);
    }
    return lines;
}

TDataMentah TFImporSpreadsheet::BuildData() const {
    return BuildImportedData(table_, mapping_, fileName_);
}

void TFImporSpreadsheet::AppendTo(TDataMentah& data) const {
    AppendImportedSubjects(data, table_, mapping_, fileName_);
}

} // namespace taviro
