#pragma once

// A one-line progress bar on standard error, drawn only when that is a terminal.
class ProgressBar {
public:
    explicit ProgressBar(int total);
    ~ProgressBar();
    void update(int done);
    // Wipes the bar so the next line prints cleanly.
    void clear();

private:
    int m_total;
    bool m_enabled;
    bool m_drawn = false;
};
