#pragma once
// The parts-plan text for the workshops: MOLVA\文本文件\<dateKey>零部件计划.txt, the parts of
// every summary-plan product with their stocks and planned figures as the part files hold them.
#include <string>

#include "planning/text_report.h"
#include "records/values.h"

namespace planning {

// The lines of the text of a day (without line ends), one after the other.
void producePartsPlanText(records::LocalDay today, const TextLineSink& put);
// The defined path of the text of a day.
std::string partsPlanTextPath(records::LocalDay today);
// Writes the text (code page 936, CR LF), replacing a text of the same day; failures are thrown.
void writePartsPlanText(records::LocalDay today);

}  // namespace planning
