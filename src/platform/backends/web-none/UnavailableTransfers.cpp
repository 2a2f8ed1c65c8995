#include <string>

#include "platform/web/TransferQueue.h"
#include "platform/web/TransferResult.h"

namespace Engine::Web {
namespace {

// A build without a way to reach the network: every request ends at once as a network error, so
// that the caller takes its usual error path instead of waiting for an answer that cannot come.
class RefusedTransfer final : public TransferResult {
public:
    RefusedTransfer() { Fail(0, "web requests are not available in this build"); }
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
