/*
 * Draws each character by a bounded index from the caller's generator; the alphabet must not be
 * empty.
 */
#include "services/random_text.h"

QString randomText(QRandomGenerator &generator, QStringView alphabet, int length) {
    QString text;
    text.reserve(length);
    const auto size = static_cast<quint32>(alphabet.size());
    for (int i = 0; i < length; ++i) text.append(alphabet.at(generator.bounded(size)));
    return text;
}
