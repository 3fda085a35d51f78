/*
 * Builds the data directory tree through one createDataDirectory call per directory. The functions
 * return nothing, so a caller can't learn from them whether a directory now exists.
 */
#include "records/ma.h"

#include "records/data_path.h"

namespace records::MA {

void createSystemDirectory() { createDataDirectory("MOLVA\\XTWJ"); }
void createProductDirectory() { createDataDirectory("MOLVA\\XTWJ\\CPWJ"); }
void createPartDirectory() { createDataDirectory("MOLVA\\XTWJ\\ljk"); }
void createRouteDirectory() { createDataDirectory("MOLVA\\XTWJ\\CJWJ"); }
void createAccountDirectory() { createDataDirectory("MOLVA\\XTWJ\\ncnw"); }
void createPlanDirectory() { createDataDirectory("MOLVA\\计划文件"); }
void createReportDirectory() { createDataDirectory(reportFolder); }
void createBackupDirectory() { createDataDirectory("MOLVA\\bfwj"); }
void createTextDirectory() { createDataDirectory(textFolder); }
void createWorkingPartDirectory() { createDataDirectory("MOLVA\\XTWJ\\ljkb"); }

void createDataDirectories() {
    // Parents come before children: MOLVA holds all the others, and MOLVA\XTWJ has to precede the
    // five directories created inside it (CPWJ, ljk, CJWJ, ncnw, ljkb).
    createDataDirectory("MOLVA");
    createSystemDirectory();
    createProductDirectory();
    createPartDirectory();
    createRouteDirectory();
    createAccountDirectory();
    createPlanDirectory();
    createReportDirectory();
    createBackupDirectory();
    createTextDirectory();
    createWorkingPartDirectory();
}

}  // namespace records::MA
