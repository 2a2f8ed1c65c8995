#include <string>

#include "platform/web/TransferQueue.h"

namespace Engine::Web {
namespace {

// A build without a way to reach the network: every request ends at once as a network error, so
// that the caller takes its usual error path instead of waiting for an answer that cannot come.
class RefusedTransfer final : public Transfer {
public:
    bool Done() const override { return true; }
    bool NetworkError() const override { return true; }
    const std::string& Error() const override { return _error; }
    long ResponseCode() const override { return 0; }
    const std::string& Body() const override { return _body; }

private:
    const std::string _error = "web requests are not available in this build";
    const std::string _body;
};

class RefusingQueue final : public TransferQueue {
public:
    std::unique_ptr<Transfer> Start(const WebRequest& /*request*/) override {
        return std::make_unique<RefusedTransfer>();
    }
    void Perform() override {}
    std::size_t InFlight() const override { return 0; }
};

}  // namespace

std::shared_ptr<TransferQueue> MakeTransferQueue() {
    return std::make_shared<RefusingQueue>();
}

}  // namespace Engine::Web
