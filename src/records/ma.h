#pragma once
// Module MA: the data directory tree under MOLVA, made when the program starts and again by the logins that
// are the first to need it.

namespace records::MA {

// Creates MOLVA and its ten subdirectories in order; every failure (above all, a directory that
// exists already) is ignored and the next one is tried.
void createDataDirectories();

// One procedure per directory of the tree, each creating its directory and ignoring a failure.
void createSystemDirectory();       // MOLVA\XTWJ
void createProductDirectory();      // MOLVA\XTWJ\CPWJ
void createPartDirectory();         // MOLVA\XTWJ\ljk
void createRouteDirectory();        // MOLVA\XTWJ\CJWJ
void createAccountDirectory();      // MOLVA\XTWJ\ncnw
void createPlanDirectory();         // MOLVA\计划文件
void createReportDirectory();       // MOLVA\报表文件
void createBackupDirectory();       // MOLVA\bfwj
void createTextDirectory();         // MOLVA\文本文件
void createWorkingPartDirectory();  // MOLVA\XTWJ\ljkb

}  // namespace records::MA
