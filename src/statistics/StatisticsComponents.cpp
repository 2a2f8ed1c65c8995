/*
 * Registers the Statistic component under the text name that scenes use for it.
 */
#include "statistics/StatisticsComponents.h"

#include "platform/scenes/ComponentRegistration.h"
#include "statistics/Statistic.h"

namespace Statistics {

void RegisterComponents() {
    Engine::RegisterComponent<Statistic>("Statistic");
}

}  // namespace Statistics
