/*
 * The stopped flag and the list of running children live in one shared state, which copies of the
 * stopper and each attachment keep alive.
 */
#include "environment_managers/process_stopper.h"

#include "environment_managers/child_process.h"

#include <algorithm>
#include <vector>

struct ProcessStopperState {
    bool stopped = false;
    std::vector<ChildProcess *> children;
};

ProcessStopper::ProcessStopper() : m_state(std::make_shared<ProcessStopperState>()) {}

void ProcessStopper::stop() {
    // The flag is set first, and the loop walks a copy, so a child detaching meanwhile cannot
    // upset it.
    m_state->stopped = true;
    // Each child's stop task ends by itself once its group has gone.
    for (ChildProcess *child : std::vector(m_state->children)) child->stop();
}

bool ProcessStopper::isStopped() const { return m_state->stopped; }

ProcessStopper::Attachment ProcessStopper::attach(ChildProcess &child) const {
    m_state->children.push_back(&child);
    return Attachment(m_state, &child);
}

ProcessStopper::Attachment::~Attachment() { std::erase(m_state->children, m_child); }
