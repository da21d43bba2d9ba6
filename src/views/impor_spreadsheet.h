#pragma once

#include "core/analyzer_kind.h"
#include "core/document/data_mentah.h"
#include "core/import/cell_table.h"
#include "core/import/import_check.h"
#include "core/import/import_mapping.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

// The "Impor dari Spreadsheet" dialog: a sheet read once, the mapping as the user edits it (the
// role of each column, the heading row, where the key is) and the check of the whole sheet under
// that mapping, redone after every edit. Nothing of the open document changes here: the caller
// builds the data once the dialog is accepted.
class TFImporSpreadsheet {
public:
    // Append: the subjects go below the open document's ("Tambah Data dari File Lain"), whose key
    // is used, so the dialog offers no key source.
    enum class Purpose { NewDocument, Append };
    TFImporSpreadsheet(AnalyzerKind kind, Purpose purpose = Purpose::NewDocument)
        : kind_(kind), purpose_(purpose) {}

    static constexpr std::string_view Caption = "Impor dari Spreadsheet";
    static constexpr std::string_view CheckHeaderBox = "Baris pertama adalah judul kolom";
    static constexpr std::string_view KeyNamedRowCaption = "Baris bernama KUNCI / SKOR IDEAL";
    static constexpr std::string_view KeyRowCaption = "Baris nomor";
    static constexpr std::string_view KeyTextCaption = "Ketik sendiri";
    static constexpr std::string_view ButtonImpor = "Impor";
    static constexpr std::string_view ButtonBatal = "Batal";
    // The rows that the preview shows.
    static constexpr std::size_t PreviewRows = 20;

    enum class ColumnRole { Nama, Nomor, Jawaban, StringJawaban, Abaikan };
    static constexpr std::array<ColumnRole, 5> Roles = {
        ColumnRole::Nama, ColumnRole::Nomor, ColumnRole::Jawaban, ColumnRole::StringJawaban,
        ColumnRole::Abaikan};
    static std::string_view RoleCaption(ColumnRole role);

    // Reads the sheet and guesses the mapping; throws a TaviroError naming the file for one that
    // cannot be read (the dialog is then not shown).
    void Load(const std::string& path);
    // The same over a table already read; fileName names it in messages.
    void Load(CellTable table, const std::string& fileName);

    AnalyzerKind Kind() const { return kind_; }
    Purpose For() const { return purpose_; }
    const std::string& FileName() const { return fileName_; }
    const CellTable& Table() const { return table_; }
    const ImportMapping& Mapping() const { return mapping_; }
    // The columns the preview shows: every column of the sheet.
    std::size_t ColumnCount() const { return table_.MaxColumnCount(); }
    std::size_t PreviewRowCount() const;
    // "A", "B", ... with the role under it: "B\nJawaban".
    std::string ColumnHeading(std::size_t column) const;
    // The row's number as the spreadsheet shows it, marked when it is the heading or the key.
    std::string RowHeading(std::size_t row) const;

    ColumnRole RoleOf(std::size_t column) const;
    // Gives the column its role. The answers are one block of columns: a column made Jawaban
    // widens the block to reach it, a column taken out of the block cuts it there (the columns on
    // the far side of it, from the block's first column, are no longer answers). One name, one
    // number and one answer string column at most: the previous one is dropped.
    void SetRole(std::size_t column, ColumnRole role);
    void SetHeader(bool hasHeader);
    // Row: 0-based row of the table; Text: the key typed (letters, or the ideal scores).
    void SetKeySource(KeySource source, std::size_t row = 0, const std::string& text = {});

    // The check under the mapping as it stands: empty when the sheet cannot be imported so, and
    // Error then says why.
    const std::optional<ImportCheck>& Check() const { return check_; }
    const std::string& Error() const { return error_; }
    // The lines of the check-result list: the counts, the invalid cells, the notes or the error.
    std::vector<std::string> CheckLines() const;
    // "Impor" is offered only when the mapping can be imported.
    bool CanImport() const { return check_.has_value(); }

    // The buttons. Impor with invalid cells imports them as blanks, which the list says.
    void ImporClick() { accepted_ = CanImport(); }
    void BatalClick() { accepted_ = false; }
    bool Accepted() const { return accepted_; }

    // The new document's raw data (Purpose::NewDocument).
    TDataMentah BuildData() const;
    // Appends the subjects to data, with data's key (Purpose::Append).
    void AppendTo(TDataMentah& data) const;

    // The open document's raw data that an Append is checked against (its items and key).
    void SetOpenDocument(const TDataMentah* data) { openDocument_ = data; }

private:
    void Recheck();
    bool InAnswerBlock(std::size_t column) const;

    AnalyzerKind kind_;
    Purpose purpose_;
    std::string fileName_;
    CellTable table_;
    ImportMapping mapping_;
    std::optional<ImportCheck> check_;
    std::string error_;
    bool accepted_ = false;
    const TDataMentah* openDocument_ = nullptr;
};

} // namespace taviro
