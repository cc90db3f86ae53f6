/*
 * Points standard output and standard error at one temporary file, then restores both and echoes
 * the text once; the saved output descriptor, -1 when no capture is running, tells the two states
 * apart.
 */
#include "support/captured_output.h"

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

CapturedOutput::CapturedOutput() {
    if (!m_file.open()) throw std::runtime_error("cannot create a capture file");
    // Text buffered before the capture has to leave now, or it would end up in the file.
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = dup(STDOUT_FILENO);
    m_savedErr = dup(STDERR_FILENO);
    dup2(m_file.handle(), STDOUT_FILENO);
    dup2(m_file.handle(), STDERR_FILENO);
}

CapturedOutput::~CapturedOutput() { restore(); }

QByteArray CapturedOutput::text() {
    restore();
    return m_text;
}

void CapturedOutput::restore() {
    if (m_savedOut < 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(m_savedOut, STDOUT_FILENO);
    dup2(m_savedErr, STDERR_FILENO);
    close(m_savedOut);
    close(m_savedErr);
    m_savedOut = m_savedErr = -1;
    m_file.seek(0);
    m_text = m_file.readAll();
    std::fwrite(m_text.constData(), 1, static_cast<size_t>(m_text.size()), stdout);
    std::fflush(stdout);
}
