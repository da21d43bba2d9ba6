#include "programs/olah/stats_command.h"

#include "core/parallel/json_in_chunks.h"
#include "core/taviro_error.h"
#include "core/text/json_stream.h"
#include "core/text/prefetch.h"

#include <optional>

#include <langinfo.h>
#include <locale.h>

namespace taviro {

namespace {

using Json = nlohmann::ordered_json;

Json ScoresJson(const TDataSkor& skor) {
    Json json;
    json["Rata2"] = static_cast<double>(skor.Rata2);
    json["SD"] = static_cast<double>(skor.SD);
    json["IsUrutkanBerdSkor"] = skor.IsUrutkanBerdSkor;
    json["JumButir"] = skor.JumButir;
    json["BobotBetul"] = skor.BobotBetul;
    json["BobotSalah"] = skor.BobotSalah;
    json["NoButir"] = skor.NoButir;
    json["Kunci"] = skor.Kunci;
    if (skor.Kind == AnalyzerKind::Uraian) {
        json["MaxSkor"] = skor.MaxSkor;
        json["MinSkor"] = skor.MinSkor;
    }
    Json items = Json::array();
    for (int i = 0; i < skor.Count(); ++i) {
        const TItemSkor& item = skor.GetItem(i);
        items.push_back(Json{{"UrutanAwal", item.UrutanAwal},
                             {"NoSubyek", item.NoSubyek},
                             {"Nama", item.Nama},
                             {"JumBetul", item.JumBetul},
                             {"JumSalah", item.JumSalah},
                             {"JumBlank", item.JumBlank},
                             {"SkorAkhir", item.SkorAkhir},
                             {"SkorDibobot", item.SkorDibobot},
                             {"SkorButir", item.SkorButir}});
    }
    json["Items"] = std::move(items);
    return json;
}

// Clears and computes one analysis: its results, or its error when it cannot be computed.
Json AnalysisJson(TDataHitung& analysis, const AnalysisContext& context) {
    analysis.Clear();
    try {
        analysis.Compute(context);
    } catch (const TaviroError& error) {
        // No windows here to be directed through.
        return Json{{"error", error.Problem()}};
    }
    return analysis.Json();
}

// ScoresJson, written as it is read.
void WriteScores(const TDataSkor& skor, JsonStream& out) {
    out.BeginObject();
    out.Key("Rata2");
    out.Real(static_cast<double>(skor.Rata2));
    out.Key("SD");
    out.Real(static_cast<double>(skor.SD));
    out.Key("IsUrutkanBerdSkor");
    out.Bool(skor.IsUrutkanBerdSkor);
    out.Key("JumButir");
    out.Int(skor.JumButir);
    out.Key("BobotBetul");
    out.Int(skor.BobotBetul);
    out.Key("BobotSalah");
    out.Int(skor.BobotSalah);
    out.Key("NoButir");
    out.Strings(skor.NoButir);
    out.Key("Kunci");
    out.String(skor.Kunci);
    if (skor.Kind == AnalyzerKind::Uraian) {
        out.Key("MaxSkor");
        out.Reals(skor.MaxSkor);
        out.Key("MinSkor");
        out.Reals(skor.MinSkor);
    }
    out.Key("Items");
    out.BeginArray();
    const std::size_t count = skor.Items.size();
    WriteElementsInChunks(out, count, skor.Parallel,
                          [&skor, count](std::size_t k, JsonStream& into) {
                              if (k + PrefetchAhead < count) {
                                  // In score order the records' strings lie all over the heap:
                                  // asked for ahead, they are there when written.
                                  const TItemSkor& ahead = skor.Items[k + PrefetchAhead];
                                  PrefetchText(ahead.Nama);
                                  PrefetchText(ahead.SkorButir);
                              }
                              const TItemSkor& item = skor.Items[k];
                              into.BeginObject();
                              into.Key("UrutanAwal");
                              into.Int(item.UrutanAwal);
                              into.Key("NoSubyek");
                              into.String(item.NoSubyek);
                              into.Key("Nama");
                              into.String(item.Nama);
                              into.Key("JumBetul");
                              into.Int(item.JumBetul);
                              into.Key("JumSalah");
                              into.Int(item.JumSalah);
                              into.Key("JumBlank");
                              into.Int(item.JumBlank);
                              into.Key("SkorAkhir");
                              into.Real(item.SkorAkhir);
                              into.Key("SkorDibobot");
                              into.Real(item.SkorDibobot);
                              into.Key("SkorButir");
                              into.String(item.SkorButir);
                              into.EndObject();
                          });
    out.EndArray();
    out.EndObject();
}

const char* KindText(AnalyzerKind kind) {
    return kind == AnalyzerKind::PilihanGanda ? "pilihan-ganda" : "uraian";
}

} // namespace

void WriteStats(Session& session, std::ostream& out) {
    session.DataSkor().ScoreAll(session.DataMentah(), session.AnalButirSoal(),
                                session.Global().DecimalSeparator);
    // Every analysis is computed before anything is written: the score list, which comes first,
    // stands in the order the analyses leave it.
    const AnalysisContext context = session.Context();
    std::vector<std::optional<std::string>> errors;
    for (TDataHitung* analysis : session.Analyses()) {
        analysis->Clear();
        try {
            analysis->Compute(context);
            errors.emplace_back();
        } catch (const TaviroError& error) {
            // No windows here to be directed through.
            errors.emplace_back(error.Problem());
        }
    }
    JsonStream json(out);
    json.BeginObject();
    json.Key("kind");
    json.String(KindText(session.Kind()));
    json.Key("TDataSkor");
    WriteScores(session.DataSkor(), json);
    for (std::size_t k = 0; k < session.Analyses().size(); ++k) {
        const TDataHitung& analysis = *session.Analyses()[k];
        json.Key(analysis.Name());
        if (errors[k]) {
            json.BeginObject();
            json.Key("error");
            json.String(*errors[k]);
            json.EndObject();
        } else {
            analysis.WriteJson(json);
        }
    }
    json.EndObject();
    json.Flush();
    out << '\n';
}

nlohmann::ordered_json ComputeStats(Session& session) {
    session.DataSkor().ScoreAll(session.DataMentah(), session.AnalButirSoal(),
                                session.Global().DecimalSeparator);
    Json json;
    json["kind"] = session.Kind() == AnalyzerKind::PilihanGanda ? "pilihan-ganda" : "uraian";
    json["TDataSkor"] = nullptr;
    const AnalysisContext context = session.Context();
    for (TDataHitung* analysis : session.Analyses()) {
        json[std::string(analysis->Name())] = AnalysisJson(*analysis, context);
    }
    // Filled last, so that the score list stands in the order the analyses left it.
    json["TDataSkor"] = ScoresJson(session.DataSkor());
    return json;
}

char EnvironmentDecimalSeparator() {
    const locale_t environment = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (environment == static_cast<locale_t>(0)) {
        return '.';
    }
    const char* radix = ::nl_langinfo_l(RADIXCHAR, environment);
    const char separator =
        (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') ? radix[0] : '.';
    ::freelocale(environment);
    return separator;
}

} // namespace taviro
