#pragma once

#include "environment_managers/text_map.h"
#include "models/environment.h"
#include "services/command_executor_service.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>

// Turns the configuration files Firebase hands out for one environment's
// Android and iOS apps into the files the app template expects:
//   android/app/src/<env>/google-services.json      the Android file, compact
//   ios/config/<env>/GoogleService-Info.plist        the property list as received
//   lib/firebase_options_<env>.dart                  the options of both platforms
//   ios/config/<env>/firebase_app_id_file.json       a summary for the iOS build
// Knows nothing of Google's APIs: callers fetch and decode the two files.
// Holds no state; the same input always gives the same bytes.
class FirebaseConfigService {
public:
    using Json = nlohmann::ordered_json;
    // Everything is parsed before the first file is written, so bad input
    // writes nothing; a file-system failure stops at that file. On failure
    // sends "Error generating Firebase configurations: " + the error to
    // onOutput and rethrows it.
    static QCoro::Task<void> generateFirebaseConfigs(Json androidConfig, Environment environment, QString iosPlist,
                                                     OnOutput onOutput, QString projectPath);

    // The property list read as plain XML: its top-level dict, each key
    // mapped to the text of the element after it. Throws FormatException for
    // text that is not XML or holds no dict.
    static TextMap parseIosConfig(const QString &iosPlist);
    // The text of lib/firebase_options_<environment>.dart.
    static QString generateFirebaseOptions(const Json &client, Environment environment, const TextMap &ios,
                                           const Json &projectInfo);
};
