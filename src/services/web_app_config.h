#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// A web app's configuration (Firebase's WebAppConfig answer) as the snippet a
// web developer pastes into their app:
//
//   const firebaseConfig = {
//     apiKey: "…",
//     …
//   };
//
// The keys come in the order Firebase's own console shows them; keys the
// answer lacks are left out, and a value is written as a JavaScript string.
QString webFirebaseConfig(const nlohmann::ordered_json &answer);
