/*
 * Judges a figure against an inclusive limit, prints one goal line and returns the verdict, so
 * callers can turn it into an exit code.
 */
#include "goal_line.h"

#include <cstdio>

bool GoalLine::atMost(const char *what, double figure, double limit, const char *unit) {
    return print(what, figure, "<=", limit, unit, figure <= limit);
}

bool GoalLine::atLeast(const char *what, double figure, double limit, const char *unit) {
    return print(what, figure, ">=", limit, unit, figure >= limit);
}

bool GoalLine::print(const char *what, double figure, const char *relation, double limit, const char *unit,
                     bool within) {
    std::printf("goal\t%s\t%.2f%s\t%s %.2f%s\t%s\n", what, figure, unit, relation, limit, unit,
                within ? "within" : "OVER");
    // Piped output is buffered, so flushing gets the line out even if the benchmark later crashes.
    std::fflush(stdout);
    return within;
}
