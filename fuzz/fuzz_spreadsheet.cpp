#include "fuzz_spreadsheet.h"

#include "fuzz_support.h"

#include "core/import/import_check.h"
#include "core/import/import_mapping.h"
#include "core/taviro_error.h"
#include "core/text/text_helpers.h"

#include <zip.h>

#include <cstdio>

namespace taviro::fuzz {

std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    Require(memory != nullptr, "an archive can be made in memory");
    zip_source_keep(memory);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    Require(archive != nullptr, "an archive can be opened in memory");
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        Require(index >= 0, "a part can be added");
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    Require(zip_close(archive) == 0, "the archive can be written");
    std::string bytes;
    if (zip_source_open(memory) == 0) {
        zip_source_seek(memory, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(memory);
        zip_source_seek(memory, 0, SEEK_SET);
        bytes.resize(static_cast<std::size_t>(size > 0 ? size : 0));
        zip_source_read(memory, bytes.data(), bytes.size());
        zip_source_close(memory);
    }
    zip_source_free(memory);
    zip_error_fini(&error);
    return bytes;
}

std::vector<std::string> SplitParts(std::string_view input) {
    std::vector<std::string> parts;
    const std::string_view separator = "\n====\n";
    while (true) {
        const std::size_t at = input.find(separator);
        parts.emplace_back(input.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        input.remove_prefix(at + separator.size());
    }
}

namespace {

void ImportOnce(const CellTable& table, const ImportMapping& mapping) {
    ImportCheck check;
    TDataMentah data(mapping.Kind);
    try {
        data = BuildImportedData(table, mapping, "lembar.csv", check);
    } catch (const TaviroError&) {
        return;
    }
    Require(check.JumSubyek == data.JawabanCount() && data.JumSubyek == data.JawabanCount(),
            "every subject counted is imported");
    Require(check.Invalid.size() <= ImportCheck::MaxListed &&
                check.Invalid.size() <= check.InvalidCount,
            "the check lists at most its limit of the invalid cells it counts");
    Require(data.JumButir > 0 && static_cast<std::size_t>(data.JumButir) == data.NoButir.size(),
            "one label per item");
    for (const TJawaban& subject : data.Jawaban) {
        if (mapping.Kind == AnalyzerKind::PilihanGanda) {
            Require(subject.Jwb.size() == static_cast<std::size_t>(data.JumButir),
                    "one answer per item");
            for (const char answer : subject.Jwb) {
                const int option = (answer | 0x20) - 'a' + 1;
                Require(answer == '*' || (option >= 1 && option <= data.JumPilihan),
                        "every answer is a blank or one of the options");
            }
        } else {
            Require(SplitText(subject.Jwb, ',').size() == static_cast<std::size_t>(data.JumButir),
                    "one score per item");
        }
    }
    Require(data.JumPilihan <= 26, "at most 26 options");
}

} // namespace

void FuzzImport(const CellTable& table) {
    for (const AnalyzerKind kind : {AnalyzerKind::PilihanGanda, AnalyzerKind::Uraian}) {
        ImportMapping mapping = GuessMapping(table, kind);
        ImportOnce(table, mapping);
        mapping.HasHeader = !mapping.HasHeader;
        mapping.Key = KeySource::Row;
        mapping.KeyRow = table.RowCount() > 1 ? 1 : 0;
        ImportOnce(table, mapping);
        mapping.AnswerStringColumn = table.MaxColumnCount() > 1 ? 1 : 0;
        mapping.NumberColumn = 0;
        ImportOnce(table, mapping);
    }
}

} // namespace taviro::fuzz
