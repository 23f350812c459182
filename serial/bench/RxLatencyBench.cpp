// RxLatencyBench.cpp - how long a byte from the line takes to reach OnRxChar on the UI thread. Sends the
// handshake 1,000 times to the simulated instrument and times each reply's first OnRxChar from the end of
// the write; the simulator's own time (its log's RX-to-TX gap) is taken off each sample, which leaves the
// line's latency plus the short hop of the request to the simulator: an upper bound of the latency.
// Usage (simulator and modem-line shim running): serial_rx_latency COMn SIM_LOG
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "serial/SerialPort.h"

namespace {

constexpr int kSamples = 1000;

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

class TProbe {
public:
    explicit TProbe(TCustomSerialPort& port) : FPort(port) { port.OnRxChar = TRxCharEvent::Of<&TProbe::RxChar>(this); }
    double FirstArrival = 0;
    size_t Received = 0;

private:
    void RxChar(TObject*, Integer count) {
        if (Received == 0) FirstArrival = Now();
        String text;
        Received += size_t(FPort.ReadText(text, count));
    }
    TCustomSerialPort& FPort;
};

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    CheckSynchronize(1);
}

// Seconds from each request's RX line to its reply's TX line in the simulator's log.
std::vector<double> SimulatorGaps(const char* logPath) {
    std::ifstream log(logPath);
    std::vector<double> gaps;
    std::string line;
    double received = -1;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        double stamp = 0;
        std::string kind;
        fields >> stamp >> kind;
        if (kind == "RX") received = stamp;
        if (kind == "TX" && received >= 0) gaps.push_back(stamp - received), received = -1;
    }
    return gaps;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: serial_rx_latency COMn SIM_LOG\n");
        return 2;
    }
    const size_t gapsBefore = SimulatorGaps(argv[2]).size();
    TSerialPort port(nullptr);
    port.SetPort(argv[1]);
    port.FlowControl()->SetControlDTR(dtrEnable);
    port.FlowControl()->SetControlRTS(rtsEnable);
    TProbe probe(port);
    port.OpenConnection();
    std::vector<double> roundTrips;
    TSerialTransferRecord* record = nullptr;
    NewOverlappedRecord(record);
    for (int sample = 0; sample < kSamples; ++sample) {
        probe.Received = 0;
        port.BeginWriteText("\xF8", record);
        port.WaitForTransfer(record);
        const double written = Now();
        const double deadline = written + 1;
        while (probe.Received < 2 && Now() < deadline)
            Pump();
        if (probe.Received < 2) {
            std::fprintf(stderr, "no reply to request %d\n", sample + 1);
            return 1;
        }
        roundTrips.push_back(probe.FirstArrival - written);
    }
    FreeOverlappedRecord(record);
    port.CloseConnection();

    std::vector<double> gaps = SimulatorGaps(argv[2]);
    gaps.erase(gaps.begin(), gaps.begin() + std::ptrdiff_t(gapsBefore));
    if (gaps.size() != roundTrips.size()) {
        std::fprintf(stderr, "the log holds %zu replies for %zu requests\n", gaps.size(), roundTrips.size());
        return 1;
    }
    std::vector<double> latencies;
    for (size_t i = 0; i < gaps.size(); ++i)
        latencies.push_back(roundTrips[i] - gaps[i]);
    std::printf("samples %d\n", kSamples);
    std::printf("round trip   median %.3f ms, 99th percentile %.3f ms\n", 1000 * Percentile(roundTrips, 0.5),
                1000 * Percentile(roundTrips, 0.99));
    std::printf("line->OnRxChar (upper bound) median %.3f ms, 99th percentile %.3f ms\n",
                1000 * Percentile(latencies, 0.5), 1000 * Percentile(latencies, 0.99));
    return 0;
}
