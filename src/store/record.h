#pragma once

// Base of every value stored under a registered record layout: the plain values
// kept inside a record (ads, Apple and certificate settings) and the stored
// objects that a box binds to a key. The layout registry finds a record's
// layout from its dynamic type.
class Record {
public:
    virtual ~Record() = default;

protected:
    Record() = default;
    Record(const Record &) = default;
    Record &operator=(const Record &) = default;
};
