#pragma once

// One benchmark figure beside its goal, with the verdict "within" or "OVER".
// Each line is written twice over: readable in the benchmark's own output and
// tab-separated after the word "goal", which bench/run-all gathers into its
// table:  goal <TAB> what <TAB> figure <TAB> goal <TAB> within|OVER
class GoalLine {
public:
    // The figure must not exceed `limit` (a time, a ratio to a baseline).
    static bool atMost(const char *what, double figure, double limit, const char *unit);
    // The figure must reach `limit` (a rate).
    static bool atLeast(const char *what, double figure, double limit, const char *unit);

private:
    static bool print(const char *what, double figure, const char *relation, double limit, const char *unit,
                      bool within);
};
