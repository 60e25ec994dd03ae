#!/usr/bin/env bash
# Creates an embedded client database from the creation script with Firebird's own isql,
# then checks catalogue facts and the behaviour of keys, triggers and cascades.
# Usage: check_schema.sh [path/to/ClientDatabase.sql]
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
script="${1:-$here/../../../data/sql/ClientDatabase.sql}"
isql="${ISQL:-isql-fb}"

if ! command -v "$isql" >/dev/null 2>&1; then
  echo "check_schema: $isql not found (install firebird3.0-utils)" >&2
  exit 1
fi
if [ ! -r "$script" ]; then
  echo "check_schema: cannot read $script" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Embedded use needs lock and temp folders of our own.
export FIREBIRD_LOCK="$work/lock" FIREBIRD_TMP="$work/tmp"
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"
db="$work/ZARQClientData.FDB"

# Every statement must run: -b stops at the first error and returns non-zero.
if ! printf "SET SQL DIALECT 1;\nCREATE DATABASE '%s' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\nINPUT '%s';\n" \
     "$db" "$script" | "$isql" -q -b >"$work/create.log" 2>&1; then
  echo "check_schema: the creation script failed:" >&2
  cat "$work/create.log" >&2
  exit 1
fi
if [ -s "$work/create.log" ]; then
  echo "check_schema: the creation script gave messages:" >&2
  cat "$work/create.log" >&2
  exit 1
fi

# q SQL: runs statements on the database and prints the rows without headings, trimmed.
q() {
  printf 'SET HEADING OFF;\n%s\n' "$1" | "$isql" -q -b "$db" 2>&1 | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d'
}

failures=0
# check NAME EXPECTED SQL
check() {
  local got
  got="$(q "$3")"
  if [ "$got" != "$2" ]; then
    echo "FAIL $1: expected [$2], got [$got]"
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}
# rejects NAME SQL: the statement must be refused.
rejects() {
  if printf '%s\n' "$2" | "$isql" -q -b "$db" >/dev/null 2>&1; then
    echo "FAIL $1: the database accepted it"
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

# ---------------------------------------------------------------- catalogue
check "dialect 1, on-disk structure 12" "1 12" \
  "SELECT MON\$SQL_DIALECT || ' ' || MON\$ODS_MAJOR FROM MON\$DATABASE;"
check "table count" "66" \
  "SELECT COUNT(*) FROM RDB\$RELATIONS WHERE RDB\$SYSTEM_FLAG = 0 AND RDB\$VIEW_BLR IS NULL;"
check "tables of removed steps are absent" "0" \
  "SELECT COUNT(*) FROM RDB\$RELATIONS WHERE RDB\$RELATION_NAME IN ('PAYCHECKPROJINFO', 'PAYCHECKPROJYEARSINFO',
     'SPLITANNUITYINFO', 'NINTY24INFO', 'TSPCONTRIBTIERINFO', 'QB_INTERESTCALCINFO', 'QB_TAXDEFERRALINFO');"
check "generator count" "62" \
  "SELECT COUNT(*) FROM RDB\$GENERATORS WHERE RDB\$SYSTEM_FLAG = 0;"
check "tables with GUID" "44" \
  "SELECT COUNT(*) FROM RDB\$RELATION_FIELDS WHERE RDB\$FIELD_NAME = 'GUID';"
check "names are plain" "0" \
  "SELECT COUNT(*) FROM RDB\$RELATION_FIELDS F JOIN RDB\$RELATIONS R ON R.RDB\$RELATION_NAME = F.RDB\$RELATION_NAME
   WHERE R.RDB\$SYSTEM_FLAG = 0 AND (TRIM(F.RDB\$FIELD_NAME) NOT SIMILAR TO '[A-Z][A-Z0-9_]*'
      OR TRIM(F.RDB\$RELATION_NAME) NOT SIMILAR TO '[A-Z][A-Z0-9_]*');"
check "password column fits a salted hash" "200" \
  "SELECT F.RDB\$CHARACTER_LENGTH FROM RDB\$RELATION_FIELDS RF JOIN RDB\$FIELDS F ON F.RDB\$FIELD_NAME = RF.RDB\$FIELD_SOURCE
   WHERE RF.RDB\$RELATION_NAME = 'AGENTINFO' AND RF.RDB\$FIELD_NAME = 'LOGINPASSWORD';"
check "personal texts take 200 characters" "0" \
  "SELECT COUNT(*) FROM RDB\$RELATION_FIELDS RF JOIN RDB\$FIELDS F ON F.RDB\$FIELD_NAME = RF.RDB\$FIELD_SOURCE
   WHERE RF.RDB\$RELATION_NAME = 'CLIENTINFO' AND RF.RDB\$FIELD_NAME IN ('LASTNAME', 'FIRSTNAME', 'SSN', 'SPOUSE_SSN',
     'HOMEPHONE', 'MOBILEPHONE', 'WORKPHONE', 'FAX') AND F.RDB\$CHARACTER_LENGTH <> 200;"
# Every owner column of a client's or person's row cascades, except the keys themselves,
# RETIREDISTINFO.PERSON_ID (a person type) and the usage log (deleted by trigger).
check "owner columns cascade" "" \
  "SELECT TRIM(F.RDB\$RELATION_NAME) || '.' || TRIM(F.RDB\$FIELD_NAME) FROM RDB\$RELATION_FIELDS F
   JOIN RDB\$RELATIONS R ON R.RDB\$RELATION_NAME = F.RDB\$RELATION_NAME AND R.RDB\$SYSTEM_FLAG = 0
   WHERE F.RDB\$FIELD_NAME IN ('CLIENT_ID', 'PERSON_ID', 'PAYCHECK_ID', 'FEGLI_ID')
     AND F.RDB\$RELATION_NAME NOT IN ('CLIENTINFO', 'PERSONINFO', 'PAYCHECKINFO', 'FEGLIINFO', 'CALCULATORUSELOG')
     AND NOT (F.RDB\$RELATION_NAME = 'RETIREDISTINFO' AND F.RDB\$FIELD_NAME = 'PERSON_ID')
     AND NOT EXISTS (SELECT 1 FROM RDB\$RELATION_CONSTRAINTS C
       JOIN RDB\$INDEX_SEGMENTS S ON S.RDB\$INDEX_NAME = C.RDB\$INDEX_NAME
       JOIN RDB\$REF_CONSTRAINTS RC ON RC.RDB\$CONSTRAINT_NAME = C.RDB\$CONSTRAINT_NAME
       WHERE C.RDB\$RELATION_NAME = F.RDB\$RELATION_NAME AND C.RDB\$CONSTRAINT_TYPE = 'FOREIGN KEY'
         AND S.RDB\$FIELD_NAME = F.RDB\$FIELD_NAME AND RC.RDB\$DELETE_RULE = 'CASCADE');"

# ---------------------------------------------------------------- versions and seed rows
check "one VersionInfo row per step" "216 1001 1233 0" \
  "SELECT COUNT(*) || ' ' || MIN(VERSION_ID) || ' ' || MAX(VERSION_ID) || ' ' ||
     COUNT(CASE WHEN VERSION_ID <> VERSIONNUMBER THEN 1 END) FROM VERSIONINFO;"
check "step numbers without a step are absent" "0" \
  "SELECT COUNT(*) FROM VERSIONINFO WHERE VERSION_ID IN
     (1002, 1009, 1013, 1023, 1024, 1026, 1066, 1076, 1108, 1140, 1149, 1163, 1170, 1192, 1196, 1206);"
check "step class names" "TUpdateEmloyerInfoDefaultPreTaxValues TTableGuids TGapFedATFVision100" \
  "SELECT CAST(LIST(DESCRIPTION, ' ') AS VARCHAR(500)) FROM (SELECT DESCRIPTION FROM VERSIONINFO
     WHERE VERSION_ID IN (1001, 1143, 1226) ORDER BY VERSION_ID);"
check "note types" "1 General,2 Personal,3 Transaction" \
  "SELECT CAST(LIST(NOTETYPE_ID || ' ' || NOTETYPE_NAME, ',') AS VARCHAR(500)) FROM (SELECT * FROM NOTETYPES ORDER BY NOTETYPE_ID);"
check "status types" "1 Active,2 Inactive" \
  "SELECT CAST(LIST(STATUSTYPE_ID || ' ' || STATUSTYPE_NAME, ',') AS VARCHAR(500)) FROM (SELECT * FROM STATUSTYPES ORDER BY STATUSTYPE_ID);"
check "college types start empty" "0" "SELECT COUNT(*) FROM COLLEGETYPES;"

# ---------------------------------------------------------------- generators
check "generator start values" "10000000 101 0 0" \
  "SELECT GEN_ID(GEN_CUSTOMPLAN_ID, 0) || ' ' || GEN_ID(GEN_COLLEGETYPE_ID, 0) || ' ' ||
     GEN_ID(GEN_MISC_ID, 0) || ' ' || GEN_ID(GEN_CLIENT_ID, 0) FROM RDB\$DATABASE;"

# ---------------------------------------------------------------- keys from triggers
check "insert without a key takes the generator's next value" "1 10000001 102 1" \
  "INSERT INTO AGENTINFO (LOGINNAME, LOGINPASSWORD) VALUES ('adviser', 'x');
   INSERT INTO CUSTOMPLANINFO (CUSTOMPLANNAME, AGENT_ID) VALUES ('Plan', 1);
   INSERT INTO COLLEGETYPES (COLLEGETYPENAME) VALUES ('Trade School');
   INSERT INTO APPVERSIONLOG (APPVERSION) VALUES ('1.0.0');
   COMMIT;
   SELECT (SELECT AGENT_ID FROM AGENTINFO) || ' ' || (SELECT CUSTOMPLAN_ID FROM CUSTOMPLANINFO) || ' ' ||
     (SELECT COLLEGETYPE_ID FROM COLLEGETYPES) || ' ' || (SELECT APPVERSION_ID FROM APPVERSIONLOG) FROM RDB\$DATABASE;"
check "insert with a key keeps it and leaves the generator" "500 0" \
  "INSERT INTO CLIENTINFO (CLIENT_ID, LASTNAME, UPDATED_DATETIME) VALUES (500, 'Keyed', '2001-01-01 00:00:00');
   COMMIT;
   SELECT MAX(CLIENT_ID) || ' ' || GEN_ID(GEN_CLIENT_ID, 0) FROM CLIENTINFO;"
check "double-quoted literals are strings" "1" \
  "UPDATE CLIENTINFO SET ENCRYPTED = \"F\" WHERE CLIENT_ID = 500; COMMIT;
   SELECT COUNT(*) FROM CLIENTINFO WHERE ENCRYPTED = \"F\";"
rejects "a flag takes only T or F" "UPDATE CLIENTINFO SET ENCRYPTED = 'X' WHERE CLIENT_ID = 500;"
rejects "an app version is recorded once" "INSERT INTO APPVERSIONLOG (APPVERSION) VALUES ('1.0.0');"

# ---------------------------------------------------------------- change triggers
# A person without a gender gets 0, and every change of an owned row moves the client's
# UPDATED_DATETIME forward, through the person for person-owned rows.
stale="UPDATE CLIENTINFO SET UPDATED_DATETIME = '2001-01-01 00:00:00' WHERE CLIENT_ID = 500; COMMIT;"
moved="SELECT CASE WHEN UPDATED_DATETIME > '2001-01-02 00:00:00' THEN 'moved' ELSE 'stale' END FROM CLIENTINFO WHERE CLIENT_ID = 500;"
check "person without gender" "0 moved" \
  "$stale INSERT INTO PERSONINFO (PERSON_ID, CLIENT_ID, PERSON_TYPE_ID) VALUES (600, 500, 0); COMMIT;
   SELECT P.GENDER_ID || ' ' || CASE WHEN C.UPDATED_DATETIME > '2001-01-02' THEN 'moved' ELSE 'stale' END
   FROM PERSONINFO P JOIN CLIENTINFO C ON C.CLIENT_ID = P.CLIENT_ID WHERE P.PERSON_ID = 600;"
check "client-owned row moves the client" "moved" \
  "$stale INSERT INTO SAVINGSINFO (CLIENT_ID, BALANCE) VALUES (500, 1000); COMMIT; $moved"
check "person-owned row moves the client" "moved" \
  "$stale INSERT INTO PAYCHECKINFO (PAYCHECK_ID, PERSON_ID, INCOME) VALUES (700, 600, 2500); COMMIT; $moved"
check "alternative paycheck moves the client" "moved" \
  "$stale INSERT INTO ALTPAYCHECKINFO (PAYCHECK_ID, SCENARIO_ID) VALUES (700, 1); COMMIT; $moved"
check "paycheck time-stamps are set" "1" \
  "SELECT COUNT(*) FROM PAYCHECKINFO WHERE PAYCHECK_ID = 700 AND CREATED_DATETIME IS NOT NULL AND UPDATED_DATETIME IS NOT NULL;"
check "silenced change procedure also silences person rows" "stale" \
  "$stale
   SET TERM ^ ;
   ALTER PROCEDURE CLIENTINFOCHANGED (CLIENTID INTEGER) AS BEGIN EXIT; END^
   SET TERM ; ^
   COMMIT;
   UPDATE PAYCHECKINFO SET INCOME = 2600 WHERE PAYCHECK_ID = 700; COMMIT;
   $moved
   SET TERM ^ ;
   ALTER PROCEDURE CLIENTINFOCHANGED (CLIENTID INTEGER) AS
   BEGIN UPDATE CLIENTINFO SET UPDATED_DATETIME = CURRENT_TIMESTAMP WHERE CLIENT_ID = :CLIENTID; END^
   SET TERM ; ^
   COMMIT;"
check "archive without a document is marked erased" "T F" \
  "INSERT INTO REPORTARCHIVE (REPORTARCHIVE_ID, CLIENT_ID) VALUES (1, 500);
   INSERT INTO REPORTARCHIVE (REPORTARCHIVE_ID, CLIENT_ID, PRINT_ARCHIVE) VALUES (2, 500, 'pdf');
   COMMIT;
   SELECT CAST(LIST(ARCHIVEERASED, ' ') AS VARCHAR(500)) FROM (SELECT ARCHIVEERASED FROM REPORTARCHIVE ORDER BY REPORTARCHIVE_ID);"
check "a note update moves its modified time" "moved" \
  "INSERT INTO CLIENTNOTES (CLIENTNOTE_ID, CLIENT_ID, MODIFIED_DATETIME) VALUES (1, 500, '2001-01-01'); COMMIT;
   UPDATE CLIENTNOTES SET NOTE = 'x' WHERE CLIENTNOTE_ID = 1; COMMIT;
   SELECT CASE WHEN MODIFIED_DATETIME > '2001-01-02' THEN 'moved' ELSE 'stale' END FROM CLIENTNOTES;"

check "a configuration update moves its time" "moved" \
  "INSERT INTO CONFIGINFO (CONFIG_NAME, CONFIG_TYPE_ID, UPDATED_DATETIME) VALUES ('Layout', 1, '2001-01-01'); COMMIT;
   UPDATE CONFIGINFO SET UPDATED_DATETIME = '2001-01-01' WHERE CONFIG_NAME = 'Layout'; COMMIT;
   SELECT CASE WHEN UPDATED_DATETIME > '2001-01-02' THEN 'moved' ELSE 'stale' END FROM CONFIGINFO;"
rejects "two configurations of one type cannot share a name" \
  "INSERT INTO CONFIGINFO (CONFIG_NAME, CONFIG_TYPE_ID) VALUES ('Layout', 1);"

# ---------------------------------------------------------------- cascades
check "a new group gets the current time" "1" \
  "INSERT INTO GROUPINFO (GROUP_NAME) VALUES ('G'); COMMIT;
   INSERT INTO CLIENTGROUPLIST (CLIENT_ID, GROUP_ID) VALUES (500, 1); COMMIT;
   SELECT COUNT(*) FROM GROUPINFO WHERE GROUP_ID = 1 AND GROUP_DATE > '2001-01-02';"
rejects "a client is in a group once" "INSERT INTO CLIENTGROUPLIST (CLIENT_ID, GROUP_ID) VALUES (500, 1);"
check "deleting a status type clears it in its clients" "" \
  "INSERT INTO STATUSTYPES (STATUSTYPE_ID, STATUSTYPE_NAME) VALUES (9, 'Gone'); COMMIT;
   UPDATE CLIENTINFO SET STATUSTYPE_ID = 9 WHERE CLIENT_ID = 500; COMMIT;
   DELETE FROM STATUSTYPES WHERE STATUSTYPE_ID = 9; COMMIT;
   SELECT STATUSTYPE_ID FROM CLIENTINFO WHERE CLIENT_ID = 500 AND STATUSTYPE_ID IS NOT NULL;"
owned="SELECT (SELECT COUNT(*) FROM PERSONINFO) || ' ' || (SELECT COUNT(*) FROM PAYCHECKINFO) || ' ' ||
  (SELECT COUNT(*) FROM ALTPAYCHECKINFO) || ' ' || (SELECT COUNT(*) FROM SAVINGSINFO) || ' ' ||
  (SELECT COUNT(*) FROM FEGLIDEPENDENTINFO) || ' ' || (SELECT COUNT(*) FROM CLIENTGROUPLIST) || ' ' ||
  (SELECT COUNT(*) FROM REPORTARCHIVE) || ' ' || (SELECT COUNT(*) FROM CLIENTNOTES) || ' ' ||
  (SELECT COUNT(*) FROM ACTINFO) || ' ' || (SELECT COUNT(*) FROM PAPERTRAILINFO) || ' ' ||
  (SELECT COUNT(*) FROM CALCULATORUSELOG) FROM RDB\$DATABASE;"
check "a client's rows before the delete" "1 1 1 1 1 1 2 1 2 1 2" \
  "INSERT INTO FEGLIINFO (FEGLI_ID, PERSON_ID) VALUES (1, 600);
   INSERT INTO FEGLIDEPENDENTINFO (FEGLI_ID, NAME) VALUES (1, 'Child');
   INSERT INTO ACTINFO (CLIENT_ID, ACTTYPE_ID, ACTNAME) VALUES (500, 1, 'Own');
   INSERT INTO ACTINFO (CLIENT_ID, ACTTYPE_ID, ACTNAME) VALUES (NULL, 1, 'Shared');
   INSERT INTO PAPERTRAILINFO (CLIENT_ID, DESCRIPTION) VALUES (500, 'Capture');
   INSERT INTO CALCULATORUSELOG (EVENTTYPE_ID, CALCUALTOR_ID, CLIENT_ID) VALUES (0, 3, 500);
   INSERT INTO CALCULATORUSELOG (EVENTTYPE_ID, CALCUALTOR_ID, CLIENT_ID) VALUES (0, 3, 0);
   COMMIT; $owned"
check "deleting the client removes its rows and keeps shared ones" "0 0 0 0 0 0 0 0 1 0 1" \
  "DELETE FROM CLIENTINFO WHERE CLIENT_ID = 500; COMMIT; $owned"
check "shared rows left are the ones without a client" "Shared 0" \
  "SELECT (SELECT ACTNAME FROM ACTINFO) || ' ' || (SELECT CLIENT_ID FROM CALCULATORUSELOG) FROM RDB\$DATABASE;"
check "deleting an adviser keeps the custom plans, without an owner" "1" \
  "DELETE FROM AGENTINFO; COMMIT; SELECT COUNT(*) FROM CUSTOMPLANINFO WHERE AGENT_ID IS NULL;"

if [ "$failures" -ne 0 ]; then
  echo "check_schema: $failures check(s) failed"
  exit 1
fi
echo "check_schema: all checks passed"
