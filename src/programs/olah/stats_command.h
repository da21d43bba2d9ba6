#pragma once

#include "core/session.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

namespace taviro {

// Scores the open document when its raw data asks for it (a scoring error is thrown), then runs
// every analysis of its kind in the order of the whole analysis and returns one JSON object: the
// kind and, per class, its fields and items. An analysis that fails appears as {"error": message}
// and the others still run. Undefined statistics are null.
nlohmann::ordered_json ComputeStats(Session& session);

// The same as ComputeStats, written to out as JSON text followed by a newline without building the
// tree: the text is byte for byte the compact dump of ComputeStats's tree, with any byte that is
// not UTF-8 shown as U+FFFD.
void WriteStats(Session& session, std::ostream& out);

// The decimal separator of the environment's numeric locale ('.' when it cannot be told).
char EnvironmentDecimalSeparator();

} // namespace taviro
