#pragma once

#include <QString>

// A proposed Cloud project identifier for a project name: lower case, every
// run of characters other than a-z and 0-9 turned into one '-', one leading
// and one trailing '-' removed, then '-' and six random characters from a-z,
// 0-9. The length and the first character are left for the server to judge.
QString createSlug(const QString &name);
