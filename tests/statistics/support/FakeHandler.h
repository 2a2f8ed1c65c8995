/*
 * Supplies the handler that the dispatcher tests use in place of a real network. Each call is
 * formatted as one line, prefixed with the network's name and appended to a journal that several
 * handlers can share, so the order of the lines is the order of the calls across all of them.
 * Failures are switched on by flags: one for Initialize, one for the events.
 */
#pragma once

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "statistics/IStatisticHandler.h"

namespace Statistics::Testing {

// What the fake handlers of one test received, one line per call in the order of the calls:
// "AppsFlyer ReportEvent(ap_visit)". `maps` keeps the address of every parameter map handed over.
struct HandlerJournal {
    std::vector<std::string> lines;
    // Kept to tell whether two handlers got the same object. A map may be gone once the call is
    // over, so the pointers are for comparing only.
    std::vector<const Engine::Analytics::EventParameters*> maps;
};

// There is no default case: a value outside the four enumerators, such as 7 cast to the type,
// leaves the switch and gives "Unknown".
inline std::string NetworkName(StatisticType type) {
    switch (type) {
        case StatisticType::AppMetrica:
            return "AppMetrica";
        case StatisticType::AppsFlyer:
            return "AppsFlyer";
        case StatisticType::ZelTracker:
            return "ZelTracker";
        case StatisticType::Facebook:
            return "Facebook";
    }
    return "Unknown";
}

// A handler of any network that writes what it receives into a journal, and that can be told to
// fail on its events or in Initialize.
class FakeHandler : public IStatisticHandler {
public:
    FakeHandler(StatisticType type, std::shared_ptr<HandlerJournal> journal)
        : _type(type), _journal(std::move(journal)) {}

    // Read at each event, so it can also be changed after the handler is in use.
    bool failEvents = false;
    bool failInitialize = false;
    int initialized = 0;

    void Initialize() override {
        // Counted before the possible throw, so a failed attempt counts as well. Initialize writes
        // nothing to the journal.
        ++initialized;
        if (failInitialize) {
            throw std::runtime_error("network down");
        }
    }
    void NewLevel(std::int32_t level, std::string_view jsonParams) override {
        Write("NewLevel(" + std::to_string(level) + ", \"" + std::string(jsonParams) + "\")");
    }
    void AdClicked(std::int32_t placementId, std::string_view adNetName,
                   std::string_view adNetPlacementId, float revenue, std::string_view precision,
                   std::string_view jsonParams) override {
        Write("AdClicked(" +
              Ad(placementId, adNetName, adNetPlacementId, revenue, precision, jsonParams) + ")");
    }
    void AdWatched(std::int32_t placementId, std::string_view adNetName,
                   std::string_view adNetPlacementId, float revenue, std::string_view precision,
                   std::string_view jsonParams) override {
        Write("AdWatched(" +
              Ad(placementId, adNetName, adNetPlacementId, revenue, precision, jsonParams) + ")");
    }
    void ReportEvent(std::string_view message) override {
        Write("ReportEvent(" + std::string(message) + ")");
    }
    void ReportEvent(std::string_view message,
                     const Engine::Analytics::EventParameters& parameters) override {
        std::ostringstream line;
        line << "ReportEvent(" << message << ", {";
        for (const auto& [key, value] : parameters) {
            line << key << ": ";
            // The word int marks the stored type, so an expected line can tell the integer 1 from
            // the text "1".
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                line << "int " << *number;
            } else if (const auto* text = std::get_if<std::string>(&value)) {
                line << "\"" << *text << "\"";
            }
        }
        line << "})";
        // Comes before Write, which may throw, so the address is kept for a failing handler too.
        _journal->maps.push_back(&parameters);
        Write(line.str());
    }
    StatisticType GetType() const override { return _type; }

private:
    // The common argument list of both ad calls. The stream prints the revenue in its short form,
    // 0.25 as "0.25" and 0 as "0", while the last two texts are quoted so that an empty one is
    // visible.
    static std::string Ad(std::int32_t placementId, std::string_view adNetName,
                          std::string_view adNetPlacementId, float revenue,
                          std::string_view precision, std::string_view jsonParams) {
        std::ostringstream out;
        out << placementId << ", " << adNetName << ", " << adNetPlacementId << ", " << revenue
            << ", \"" << precision << "\", \"" << jsonParams << "\"";
        return out.str();
    }
    // All event methods end here. The line is stored first and the error thrown after it, so the
    // journal shows that a failing handler was reached.
    void Write(const std::string& call) {
        _journal->lines.push_back(NetworkName(_type) + " " + call);
        if (failEvents) {
            throw std::runtime_error("network down");
        }
    }

    StatisticType _type;
    // Shared, since the handler can outlive the test that made it.
    std::shared_ptr<HandlerJournal> _journal;
};

}  // namespace Statistics::Testing
