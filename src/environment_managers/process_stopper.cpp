#include "environment_managers/process_stopper.h"

#include "environment_managers/child_process.h"

struct ProcessStopperState {
    bool stopped = false;
    ChildProcess *child = nullptr;
};

ProcessStopper::ProcessStopper() : m_state(std::make_shared<ProcessStopperState>()) {}

void ProcessStopper::stop() {
    m_state->stopped = true;
    // The child's stop task ends by itself once the group has gone.
    if (m_state->child) m_state->child->stop();
}

bool ProcessStopper::isStopped() const { return m_state->stopped; }

ProcessStopper::Attachment ProcessStopper::attach(ChildProcess &child) const {
    m_state->child = &child;
    return Attachment(m_state);
}

ProcessStopper::Attachment::~Attachment() { m_state->child = nullptr; }
