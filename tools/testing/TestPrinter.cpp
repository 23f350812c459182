#include "tools/testing/TestPrinter.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

// A page log line: "PRINTER USER JOB [TIME] total PAGES ...".
std::vector<int> PrintedJobs() {
    std::vector<int> jobs;
    const char* log = std::getenv("HX_PRINTER_PAGE_LOG");
    if (!log) return jobs;
    std::ifstream file(log);
    for (std::string line; std::getline(file, line);) {
        const size_t total = line.find("] total ");
        if (total != std::string::npos) jobs.push_back(std::atoi(line.c_str() + total + 8));
    }
    return jobs;
}

int AwaitPrintedJob(size_t jobsBefore, const std::function<void()>& pump) {
    for (int tries = 0; tries < 2400; ++tries) {
        const std::vector<int> jobs = PrintedJobs();
        if (jobs.size() > jobsBefore) return jobs[jobsBefore];
        if (pump) pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}
