#include "core/document/data_mentah.h"

#include "core/document/file_version.h"
#include "core/document/xml_fields.h"
#include "core/text/number_text.h"

#include <algorithm>

namespace taviro {

void TJawaban::SaveToXML(XmlWriter& out) const {
    out.Open("Subyek");
    out.Element("Nama", Nama);
    out.Element("NoSubyek", NoSubyek);
    out.Element("Jwb", Jwb);
    out.Close("Subyek");
}

void TJawaban::LoadFromXML(pugi::xml_node subyek, bool readNoSubyek) {
    Nama = ReadTextChild(subyek, "Nama");
    Jwb = ReadTextChild(subyek, "Jwb");
    if (readNoSubyek) {
        NoSubyek = ReadTextChild(subyek, "NoSubyek");
    }
}

TDataMentah::TDataMentah(AnalyzerKind kind) : Kind(kind) {
    Clear();
}

void TDataMentah::Clear() {
    Jawaban.clear();
    NoButir.clear();
    Kunci.clear();
    IsNeedRecalc = true;
}

int TDataMentah::AddJawaban(TJawaban jawaban) {
    Jawaban.push_back(std::move(jawaban));
    return JawabanCount() - 1;
}

void TDataMentah::SaveToXML(XmlWriter& out) {
    out.Open("Data_Mentah");
    out.Element("Kunci", Kunci);
    out.Element("JumSubyek", JumSubyek);
    out.Element("JumButir", JumButir);
    out.Element("JumPilihan", JumPilihan);
    out.BoolElement("IsNeedRecalc", IsNeedRecalc);

    out.Open("NoButir");
    for (int i = 0; i < JumButir; ++i) {
        const auto index = static_cast<std::size_t>(i);
        out.Element("NOBTR", index < NoButir.size() ? NoButir[index] : IntToText(i + 1));
    }
    out.Close("NoButir");

    out.Open("Jawaban");
    out.Element("JumItem", JawabanCount());
    for (std::size_t i = 0; i < Jawaban.size(); ++i) {
        if (Jawaban[i].NoSubyek == "-1") {
            Jawaban[i].NoSubyek = IntToText(static_cast<long long>(i) + 1);
        }
        Jawaban[i].SaveToXML(out);
    }
    out.Close("Jawaban");
    out.Close("Data_Mentah");
}

void TDataMentah::LoadFromXML(pugi::xml_node root, const std::string& fileVersion) {
    Clear();
    const pugi::xml_node data = RequireChild(root, "Data_Mentah");
    Kunci = ReadTextChild(data, "Kunci");
    JumSubyek = ReadCountChild(data, "JumSubyek");
    JumButir = ReadCountChild(data, "JumButir");
    JumPilihan = ReadIntChild(data, "JumPilihan");
    IsNeedRecalc = ReadBoolChild(data, "IsNeedRecalc");

    if (CarriesLabels(Kind, fileVersion) && JumButir != 0) {
        const pugi::xml_node noButir = data.child("NoButir");
        const std::vector<pugi::xml_node> labels =
            RepeatedElements(noButir, "NOBTR", JumButir, data.child("JumButir"));
        RefuseTooManyItems(data.child("JumButir"), JumButir);
        NoButir.reserve(labels.size());
        for (const pugi::xml_node label : labels) {
            NoButir.emplace_back(label.text().get());
        }
    } else {
        RefuseTooManyItems(data.child("JumButir"), JumButir);
    }

    const pugi::xml_node jawaban = RequireChild(data, "Jawaban");
    const int count = ReadCountChild(jawaban, "JumItem");
    if (isStreamed_) {
        isStreamed_ = false;
        const std::size_t taken = RepeatedRecordCount(jawaban, "Subyek", count, streamed_.size(),
                                                      jawaban.child("JumItem"));
        streamed_.resize(taken);
        Jawaban = std::move(streamed_);
        streamed_ = {};
        if (!CarriesLabels(Kind, fileVersion)) {
            for (TJawaban& subject : Jawaban) {
                subject.NoSubyek = TJawaban().NoSubyek;
            }
        }
    } else {
        const std::vector<pugi::xml_node> subjects =
            RepeatedElements(jawaban, "Subyek", count, jawaban.child("JumItem"));
        Jawaban.resize(subjects.size());
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            Jawaban[i].LoadFromXML(subjects[i], CarriesLabels(Kind, fileVersion));
        }
    }
    // The counts follow what the file holds, never only what it claims: windows and scores are
    // sized from them.
    JumSubyek = std::min(JumSubyek, JawabanCount());
    if (!CarriesLabels(Kind, fileVersion)) {
        JumButir = std::min(JumButir, ItemsPresent());
    }
    IsChanged = false;
}

std::vector<StreamedList> TDataMentah::StreamedLists() {
    StreamedList list;
    list.Container = {"Data_Mentah", "Jawaban"};
    list.Element = "Subyek";
    list.Fields = {"Nama", "NoSubyek", "Jwb"};
    list.Begin = [this](std::size_t records) {
        isStreamed_ = true;
        streamed_.reserve(records);
    };
    list.Add = [this](const std::string_view* fields, const bool* /*present*/) {
        TJawaban& subject = streamed_.emplace_back();
        subject.Nama.assign(fields[0]);
        subject.NoSubyek.assign(fields[1]);
        subject.Jwb.assign(fields[2]);
    };
    list.Discard = [this] {
        isStreamed_ = false;
        streamed_ = {};
    };
    return {std::move(list)};
}

int TDataMentah::ItemsPresent() const {
    std::size_t longest = Kunci.size();
    for (const TJawaban& subject : Jawaban) {
        longest = std::max(longest, subject.Jwb.size());
    }
    return static_cast<int>(std::min<std::size_t>(longest, static_cast<std::size_t>(MaxItems)));
}

std::unique_ptr<TData> TDataMentah::CreateForLoad() const {
    auto fresh = std::make_unique<TDataMentah>(Kind);
    // Counts missing from a file stop the load, so nothing else needs carrying over.
    fresh->Priority = Priority;
    return fresh;
}

void TDataMentah::TakeLoaded(TData& loaded) {
    *this = std::move(static_cast<TDataMentah&>(loaded));
}

} // namespace taviro
