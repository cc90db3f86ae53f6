#pragma once

#include <memory>

class ChildProcess;
struct ProcessStopperState;

// Lets the caller of a long run (the set-up pipeline, a deployment, the tool
// probes) stop the children that run now, and refuse to start any later one.
// Copies share one state: the caller keeps a copy for its Stop button and
// hands another to whatever runs the children
// (CommandExecutorService::executeCommand), which attaches each ChildProcess
// for the length of its run.
//
//   ProcessStopper stopper;                 // member of the section
//   co_await CommandExecutorService::executeCommand(exe, args, onOutput, dir, stopper);
//   ...
//   stopper.stop();                         // from the Stop button
//
// stop() sends SIGTERM to each running child's process group (SIGKILL after
// the grace period) and returns at once; the awaited runs then fail. Once
// stopped, a stopper stays stopped: make a new one for the next run.
// A default-constructed stopper that nobody else holds is simply never stopped.
class ProcessStopper {
public:
    ProcessStopper();

    void stop();
    bool isStopped() const;

    // Attaches `child` until the returned object goes away; the runner keeps
    // it alive exactly as long as the child runs. A runner checks isStopped()
    // and then attaches and starts the child with no co_await in between, so
    // a stop cannot fall between the check and the start.
    class Attachment {
    public:
        ~Attachment();
        Attachment(const Attachment &) = delete;
        Attachment &operator=(const Attachment &) = delete;

    private:
        friend class ProcessStopper;
        Attachment(std::shared_ptr<ProcessStopperState> state, ChildProcess *child)
            : m_state(std::move(state)), m_child(child) {}
        std::shared_ptr<ProcessStopperState> m_state;
        ChildProcess *m_child;
    };
    [[nodiscard]] Attachment attach(ChildProcess &child) const;

private:
    std::shared_ptr<ProcessStopperState> m_state;
};
