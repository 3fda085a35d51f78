#pragma once
// The published parts plan MOLVA\XTWJ\ljzjh.dat: one line per part of every summary-plan
// product, with the part's figures as they stand in the part files, its route path and the
// plan code. The production department publishes it; the unit windows rebuild it the same way
// when they open and after every entry.
#include <string>
#include <string_view>
#include <vector>

#include "records/published_part_record.h"
#include "records/values.h"

namespace planning {

// Who rebuilds. The production department's publication stamps a new plan code and keeps it in
// cjhm.DAT; every unit window stamps the code that cjhm.DAT holds at the moment of its rebuild.
enum class PublishedPlanVariant {
    Publication,           // zdgz.gc23
    OutsourcingOffice,     // CJ11a.gc4
    MachiningWorkshop,     // CJ1a.gc4 .. CJ10a.gc4
    MachiningAndAssembly,  // zj1a.gc8, zj2a.gc8
};

// The code of a publication: today's date key, "-", the open plan's file name.
std::string publicationPlanCode(records::LocalDay today, std::string_view openPlanName);

// The plan code of the last publication as cjhm.DAT holds it (untrimmed; blank when none).
std::string readPlanCode();

// Rewrites ljzjh.dat from the summary plan and the part files and returns the plan code it
// stamped. The publication passes its new code, which is written to cjhm.DAT only once every
// line is written. Nothing of a longer earlier plan stays readable after the last line. Line
// numbers stop at 32767, the largest the field holds. Failures are thrown (records::FileFailure)
// and end the rebuild at the failing step.
std::string rebuildPublishedPartsPlan(PublishedPlanVariant variant, std::string_view publicationCode = {});

// The lines of ljzjh.dat up to the first free one.
std::vector<records::PublishedPartRecord> readPublishedPartsPlan();

}  // namespace planning
