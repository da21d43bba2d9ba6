/*
 * Saves and loads a scoring result to and from the document's XML: the test settings, the item
 * labels and one record per subject. The subject list is read either from its elements or, when
 * the loader streams it, through the Begin, Add and Discard callbacks from StreamedLists. Those
 * callbacks gather records that TakeStreamed moves into Items at the end of LoadFromXML. A number
 * that fails to convert in a streamed record is kept as a fault and raised only if that record is
 * kept. CreateForLoad and TakeLoaded let a load fill a fresh object that carries some settings,
 * then move it into this one.
 */
#include "core/scoring/data_skor.h"

#include "core/document/file_version.h"
#include "core/document/xml_fields.h"
#include "core/text/number_text.h"
#include "core/text/text_helpers.h"

#include <array>

namespace taviro {

void TItemSkor::SaveToXML(XmlWriter& out) const {
    out.Open("Subyek");
    out.Element("Nama", Nama);
    out.Element("NoSubyek", NoSubyek);
    out.Element("SkorButir", SkorButir);
    out.RealElement("SkorAkhir", SkorAkhir);
    out.RealElement("SkorDibobot", SkorDibobot);
    out.Element("UrutanAwal", UrutanAwal);
    out.Element("JumBetul", JumBetul);
    out.Element("JumSalah", JumSalah);
    out.Element("JumBlank", JumBlank);
    out.Close("Subyek");
}

void TItemSkor::LoadFromXML(pugi::xml_node subyek) {
    Nama = ReadTextChild(subyek, "Nama");
    NoSubyek = ReadTextChild(subyek, "NoSubyek");
    // The fallback is the one-based position, so Index must be set first: Index 4 gives "5".
    if (NoSubyek.empty()) {
        NoSubyek = IntToText(Index + 1);
    }
    SkorButir = ReadTextChild(subyek, "SkorButir");
    SkorAkhir = ReadRealChild(subyek, "SkorAkhir");
    SkorDibobot = ReadRealChild(subyek, "SkorDibobot");
    UrutanAwal = ReadIntChild(subyek, "UrutanAwal");
    JumBetul = ReadIntChild(subyek, "JumBetul");
    JumSalah = ReadIntChild(subyek, "JumSalah");
    JumBlank = ReadIntChild(subyek, "JumBlank");
}

TDataSkor::TDataSkor(AnalyzerKind kind) : Kind(kind) {
    Priority = 1;
    Clear();
}

void TDataSkor::Clear() {
    Items.clear();
    Rata2 = 0;
    SD = 0;
    IsUrutkanBerdSkor = false;
    JumButir = 0;
    BobotBetul = 1;
    BobotSalah = 0;
    NoButir.clear();
}

void TDataSkor::SaveToXML(XmlWriter& out) {
    out.Open("Data_Skor");
    out.RealElement("Rata2", Rata2);
    out.RealElement("SD", SD);
    out.BoolElement("IsUrutkanBerdSkor", IsUrutkanBerdSkor);
    out.Element("JumButir", JumButir);
    out.Element("BobotBetul", BobotBetul);
    out.Element("BobotSalah", BobotSalah);
    out.Element("Kunci", Kunci);
    // The score ranges are written only for the Uraian kind.
    if (Kind == AnalyzerKind::Uraian) {
        out.Element("MaxSkor", JoinFloats(MaxSkor, ','));
        out.Element("MinSkor", JoinFloats(MinSkor, ','));
    }
    out.Open("NoButir");
    // One label per item: with JumButir 5 and three stored labels, items 4 and 5 are written as
    // "4" and "5"; labels past JumButir are not written.
    for (int i = 0; i < JumButir; ++i) {
        const auto index = static_cast<std::size_t>(i);
        out.Element("NOBTR", index < NoButir.size() ? NoButir[index] : IntToText(i + 1));
    }
    out.Close("NoButir");
    out.Open("Skor");
    out.Element("JumItem", Count());
    for (const TItemSkor& item : Items) {
        item.SaveToXML(out);
    }
    out.Close("Skor");
    out.Close("Data_Skor");
}

void TDataSkor::LoadLabels(pugi::xml_node data, const std::string& fileVersion) {
    // Stored labels, the item numbers for a version that kept none, or no labels at all for the
    // oldest multiple-choice documents.
    if (CarriesLabels(Kind, fileVersion)) {
        const std::vector<pugi::xml_node> labels =
            RepeatedElements(data.child("NoButir"), "NOBTR", JumButir, data.child("JumButir"));
        // In this branch the item count is checked here, after the labels; LoadFromXML checks it
        // only for documents without labels, so the check runs once either way.
        RefuseTooManyItems(data.child("JumButir"), JumButir);
        NoButir.reserve(labels.size());
        for (const pugi::xml_node label : labels) {
            NoButir.emplace_back(label.text().get());
        }
    } else if (NumbersItems(Kind, fileVersion)) {
        // Labels "1" to JumButir.
        for (int i = 1; i <= JumButir; ++i) {
            NoButir.push_back(IntToText(i));
        }
    }
}

void TDataSkor::LoadFromXML(pugi::xml_node root, const std::string& fileVersion) {
    // Clear empties Items and NoButir, so labels do not pile up across loads; MaxSkor and MinSkor
    // are not cleared and keep their values when the version carries no score range.
    Clear();
    const pugi::xml_node data = RequireChild(root, "Data_Skor");
    Rata2 = ReadRealChild(data, "Rata2");
    SD = ReadRealChild(data, "SD");
    IsUrutkanBerdSkor = ReadBoolChild(data, "IsUrutkanBerdSkor");
    const bool labelled = CarriesLabels(Kind, fileVersion);
    JumButir = ReadCountChild(data, "JumButir");
    if (!labelled) {
        RefuseTooManyItems(data.child("JumButir"), JumButir);
    }
    BobotBetul = ReadIntChild(data, "BobotBetul");
    BobotSalah = ReadIntChild(data, "BobotSalah");
    Kunci = ReadTextChild(data, "Kunci");
    if (CarriesScoreRange(Kind, fileVersion)) {
        MaxSkor = ReadRealListChild(data, "MaxSkor");
        MinSkor = ReadRealListChild(data, "MinSkor");
    }
    LoadLabels(data, fileVersion);

    const pugi::xml_node skor = RequireChild(data, "Skor");
    const int count = ReadCountChild(skor, "JumItem");
    // isStreamed_ is set by the streamed Begin callback, so the records were already gathered
    // while the document was parsed.
    if (isStreamed_) {
        TakeStreamed(skor, count);
        return;
    }
    const std::vector<pugi::xml_node> subjects =
        RepeatedElements(skor, "Subyek", count, skor.child("JumItem"));
    Items.resize(subjects.size());
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        // Index is set before loading, for the NoSubyek fallback.
        Items[i].Index = static_cast<int>(i);
        Items[i].LoadFromXML(subjects[i]);
    }
}

namespace {

// The fields of a score record in the order a record is read; the numbers follow the texts.
constexpr std::array<const char*, 9> ScoreFields = {"Nama",      "NoSubyek",    "SkorButir",
                                                    "SkorAkhir", "SkorDibobot", "UrutanAwal",
                                                    "JumBetul",  "JumSalah",    "JumBlank"};
// Fields 3 and 4 are reals and 5 to 8 are ints, matching the pointer arrays in AddStreamed.
constexpr std::size_t FirstRealField = 3;
constexpr std::size_t FirstIntField = 5;

// The value of a number written as at most `most` plain digits, as the program writes every count
// and every whole score; nothing for any other text, which the general reading takes. Read here a
// million times per document, where the general reading first copies the text.
std::optional<long long> PlainDigits(std::string_view text, std::size_t most) {
    // "42" gives 42; "-3", "1.5" or an empty text give nothing.
    if (text.empty() || text.size() > most) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // At most 15 digits stay below 10^15, so the value cannot overflow.
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::vector<StreamedList> TDataSkor::StreamedLists() {
    StreamedList list;
    list.Container = {"Data_Skor", "Skor"};
    list.Element = "Subyek";
    list.Fields.assign(ScoreFields.begin(), ScoreFields.end());
    list.Begin = [this](std::size_t records) {
        isStreamed_ = true;
        streamed_.reserve(records);
    };
    list.Add = [this](const std::string_view* fields, const bool* present) {
        AddStreamed(fields, present);
    };
    // Discarding drops every gathered record and fault, so LoadFromXML reads the elements instead.
    list.Discard = [this] {
        isStreamed_ = false;
        streamed_ = {};
        streamedFault_.reset();
    };
    return {std::move(list)};
}

void TDataSkor::AddStreamed(const std::string_view* fields, const bool* present) {
    // The record's position is the count gathered so far.
    const std::size_t record = streamed_.size();
    TItemSkor& item = streamed_.emplace_back();
    item.Index = static_cast<int>(record);
    item.Nama.assign(fields[0]);
    item.NoSubyek.assign(fields[1]);
    if (item.NoSubyek.empty()) {
        item.NoSubyek = IntToText(item.Index + 1);
    }
    item.SkorButir.assign(fields[2]);
    // After the first fault only the text fields are kept and later numbers are not read, as only
    // one fault is reported.
    if (streamedFault_) {
        return;
    }
    std::array<double*, 2> reals = {&item.SkorAkhir, &item.SkorDibobot};
    std::array<int*, 4> ints = {&item.UrutanAwal, &item.JumBetul, &item.JumSalah, &item.JumBlank};
    for (std::size_t field = FirstRealField; field < ScoreFields.size(); ++field) {
        bool read = false;
        if (field < FirstIntField) {
            // Up to 15 digits a double holds the number exactly, as the general reading gives it.
            if (const auto whole = PlainDigits(fields[field], 15)) {
                *reals[field - FirstRealField] = static_cast<double>(*whole);
                // A plain number needs no fault check.
                continue;
            }
            const auto value = ParseReal(fields[field]);
            // A failed conversion stores 0; the fault below is raised later, if the record is
            // kept.
            read = value.has_value();
            *reals[field - FirstRealField] = value.value_or(0);
        } else {
            // Up to 9 digits the number fits an int.
            if (const auto whole = PlainDigits(fields[field], 9)) {
                *ints[field - FirstIntField] = static_cast<int>(*whole);
                continue;
            }
            const auto value = ParseInt(fields[field]);
            read = value.has_value();
            *ints[field - FirstIntField] = value.value_or(0);
        }
        if (!read) {
            streamedFault_ =
                StreamedFault{record, field, present[field], std::string(fields[field])};
            return;
        }
    }
}

void TDataSkor::TakeStreamed(pugi::xml_node skor, int count) {
    // Cleared first so a later load without streaming reads the elements.
    isStreamed_ = false;
    const std::size_t taken =
        RepeatedRecordCount(skor, "Subyek", count, streamed_.size(), skor.child("JumItem"));
    // A fault in record 10 when only 8 records are kept raises nothing.
    if (streamedFault_ && streamedFault_->Record < taken) {
        const StreamedFault& fault = *streamedFault_;
        // The path names the failing field, and the expected kind depends on whether it is a real
        // or an int field.
        ThrowFieldConversion(ElementPath(skor) + "/Subyek/" + ScoreFields[fault.Field],
                             fault.Present, fault.Text,
                             fault.Field < FirstIntField ? "bilangan" : "bilangan bulat");
    }
    streamedFault_.reset();
    // Records gathered past the kept count are dropped.
    streamed_.resize(taken);
    Items = std::move(streamed_);
    // Left empty for the next load.
    streamed_ = {};
}

std::unique_ptr<TData> TDataSkor::CreateForLoad() const {
    // The fresh object keeps the kind, score ranges, key and Parallel; the ranges survive a load
    // from a version that carries none.
    auto fresh = std::make_unique<TDataSkor>(Kind);
    fresh->MaxSkor = MaxSkor;
    fresh->MinSkor = MinSkor;
    fresh->Kunci = Kunci;
    fresh->Parallel = Parallel;
    return fresh;
}

// loaded must be a TDataSkor, as one from CreateForLoad is.
void TDataSkor::TakeLoaded(TData& loaded) {
    *this = std::move(static_cast<TDataSkor&>(loaded));
}

} // namespace taviro
