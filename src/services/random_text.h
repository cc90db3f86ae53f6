#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringView>

// `length` characters drawn independently and uniformly from `alphabet`.
QString randomText(QRandomGenerator &generator, QStringView alphabet, int length);
