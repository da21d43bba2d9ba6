#include "programs/olah/stats_command.h"

#include "core/taviro_error.h"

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

} // namespace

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
