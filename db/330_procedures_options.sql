set term ^ ;

-- The value of one workstation option for a workstation: the workstation's own value when it has a
-- row (a Null value stays Null), otherwise the default. Null when the option has no default row,
-- just as the options manager does not know such an option. Always one row.
create procedure WS_OPTION_GET (NAME varchar(100), WS_ID integer)
returns (RESULT varchar(4000))
as
declare variable OPT varchar(100);
begin
  RESULT = null;
  OPT = trim(NAME);
  if (exists(select 1 from SEC_WS_DEF_OPTIONS D where D.NAME = :OPT)) then
  begin
    if (exists(select 1 from SEC_WS_OPTIONS O where O.WS_ID = :WS_ID and O.PARAM_NAME = :OPT)) then
      select O.PARAM_VALUE from SEC_WS_OPTIONS O where O.WS_ID = :WS_ID and O.PARAM_NAME = :OPT into :RESULT;
    else
      select D.DEF_VALUE from SEC_WS_DEF_OPTIONS D where D.NAME = :OPT into :RESULT;
  end
  suspend;
end^

-- Stores one value of a workstation (Null is stored as Null).
create procedure WS_OPTION_UPDATE (WS_ID integer, OP_NAME varchar(100), OP_VALUE varchar(4000))
as
declare variable OPT varchar(100);
begin
  OPT = trim(OP_NAME);
  if (OPT is null or OPT = '') then
    exception RAISE$ERROR 'The option has no name';
  update or insert into SEC_WS_OPTIONS (WS_ID, PARAM_NAME, PARAM_VALUE)
    values (:WS_ID, :OPT, :OP_VALUE)
    matching (WS_ID, PARAM_NAME);
end^

-- The global options row, for the main window's global options dataset.
create procedure GLOBAL_OPTIONS_GET
returns (
  DB_USER_NAME varchar(63), DB_PASSWORD varchar(63), DB_ROLE varchar(63), REP_LNG_ID integer,
  DEF_CLIENT integer, OUR_ORG integer, INV_BILL_IN_GRP integer, INV_WRITE_OFF_GRP integer,
  BACKUP_PATH varchar(1000), MINUS_ALLOW smallint, VISIT_DURATION integer, TAX numeric(15,4),
  CURR_ID integer, RAW_OUT_PRICE smallint, BONUS_PERCENT numeric(15,4), BONUS_AUTO_CALC smallint,
  BONUS_MAX_PAY_PERC numeric(15,4), USE_BONUS_MAX_PAY_PERC smallint, DEFF_LOGO blob sub_type 0,
  CNT_ROUND_TO smallint, RPL_DB_ID integer, PRC_ROUND_TO smallint, HIDE_IN_WS smallint,
  URL_SERVER_GWY varchar(1000), HOTEL_RESERVATION_DAYS integer, PERCENT_RESERVATION_PAY numeric(15,4),
  SERVICE_HOST varchar(255), SERVICE_PORT integer, REPL_USER varchar(63), REPL_PASS varchar(63),
  REPL_ROLE varchar(63), READ_TIMEOUT integer, TRY_SENDING_CNT integer, SENDING_RECORDS_CNT integer,
  LOG_LEVEL smallint, DEL_SENDED smallint, LOG_PATH varchar(1000), CHECK_DESCR blob sub_type text)
as
begin
  for select G.DB_USER_NAME, G.DB_PASSWORD, G.DB_ROLE, G.REP_LANGUAGE, G.DEF_CLIENT, G.OUR_ORG,
             G.INV_BILL_IN_GRP, G.INV_WRITE_OFF_GRP, G.BACKUP_PATH, G.MINUS_ALLOW, G.VISIT_DURATION, G.TAX,
             G.CURR_ID, G.RAW_OUT_PRICE, G.BONUS_PERCENT, G.BONUS_AUTO_CALC, G.BONUS_MAX_PAY_PERC,
             G.USE_BONUS_MAX_PAY_PERC, G.DEFF_LOGO, G.CNT_ROUND_TO, G.RPL_DB_ID, G.PRC_ROUND_TO, G.HIDE_IN_WS,
             G.URL_SERVER_GWY, G.HOTEL_RESERVATION_DAYS, G.PERCENT_RESERVATION_PAY, G.SERVICE_HOST,
             G.SERVICE_PORT, G.REPL_USER, G.REPL_PASS, G.REPL_ROLE, G.READ_TIMEOUT, G.TRY_SENDING_CNT,
             G.SENDING_RECORDS_CNT, G.LOG_LEVEL, G.DEL_SENDED, G.LOG_PATH, G.CHECK_DESCR
      from CFG_GLOBAL_OPTIONS G where G.ID = 1
      into :DB_USER_NAME, :DB_PASSWORD, :DB_ROLE, :REP_LNG_ID, :DEF_CLIENT, :OUR_ORG,
           :INV_BILL_IN_GRP, :INV_WRITE_OFF_GRP, :BACKUP_PATH, :MINUS_ALLOW, :VISIT_DURATION, :TAX,
           :CURR_ID, :RAW_OUT_PRICE, :BONUS_PERCENT, :BONUS_AUTO_CALC, :BONUS_MAX_PAY_PERC,
           :USE_BONUS_MAX_PAY_PERC, :DEFF_LOGO, :CNT_ROUND_TO, :RPL_DB_ID, :PRC_ROUND_TO, :HIDE_IN_WS,
           :URL_SERVER_GWY, :HOTEL_RESERVATION_DAYS, :PERCENT_RESERVATION_PAY, :SERVICE_HOST,
           :SERVICE_PORT, :REPL_USER, :REPL_PASS, :REPL_ROLE, :READ_TIMEOUT, :TRY_SENDING_CNT,
           :SENDING_RECORDS_CNT, :LOG_LEVEL, :DEL_SENDED, :LOG_PATH, :CHECK_DESCR
  do
    suspend;
end^

-- Writes the global options row (the inputs in the order of GLOBAL_OPTIONS_GET's outputs).
create procedure GLOBAL_OPTIONS_SET (
  DB_USER_NAME varchar(63), DB_PASSWORD varchar(63), DB_ROLE varchar(63), REP_LNG_ID integer,
  DEF_CLIENT integer, OUR_ORG integer, INV_BILL_IN_GRP integer, INV_WRITE_OFF_GRP integer,
  BACKUP_PATH varchar(1000), MINUS_ALLOW smallint, VISIT_DURATION integer, TAX numeric(15,4),
  CURR_ID integer, RAW_OUT_PRICE smallint, BONUS_PERCENT numeric(15,4), BONUS_AUTO_CALC smallint,
  BONUS_MAX_PAY_PERC numeric(15,4), USE_BONUS_MAX_PAY_PERC smallint, DEFF_LOGO blob sub_type 0,
  CNT_ROUND_TO smallint, RPL_DB_ID integer, PRC_ROUND_TO smallint, HIDE_IN_WS smallint,
  URL_SERVER_GWY varchar(1000), HOTEL_RESERVATION_DAYS integer, PERCENT_RESERVATION_PAY numeric(15,4),
  SERVICE_HOST varchar(255), SERVICE_PORT integer, REPL_USER varchar(63), REPL_PASS varchar(63),
  REPL_ROLE varchar(63), READ_TIMEOUT integer, TRY_SENDING_CNT integer, SENDING_RECORDS_CNT integer,
  LOG_LEVEL smallint, DEL_SENDED smallint, LOG_PATH varchar(1000), CHECK_DESCR blob sub_type text)
as
begin
  update CFG_GLOBAL_OPTIONS G set
    G.DB_USER_NAME = :DB_USER_NAME, G.DB_PASSWORD = :DB_PASSWORD, G.DB_ROLE = :DB_ROLE,
    G.REP_LANGUAGE = :REP_LNG_ID, G.DEF_CLIENT = :DEF_CLIENT, G.OUR_ORG = :OUR_ORG,
    G.INV_BILL_IN_GRP = :INV_BILL_IN_GRP, G.INV_WRITE_OFF_GRP = :INV_WRITE_OFF_GRP,
    G.BACKUP_PATH = :BACKUP_PATH, G.MINUS_ALLOW = :MINUS_ALLOW, G.VISIT_DURATION = :VISIT_DURATION,
    G.TAX = :TAX, G.CURR_ID = :CURR_ID, G.RAW_OUT_PRICE = :RAW_OUT_PRICE, G.BONUS_PERCENT = :BONUS_PERCENT,
    G.BONUS_AUTO_CALC = :BONUS_AUTO_CALC, G.BONUS_MAX_PAY_PERC = :BONUS_MAX_PAY_PERC,
    G.USE_BONUS_MAX_PAY_PERC = :USE_BONUS_MAX_PAY_PERC, G.DEFF_LOGO = :DEFF_LOGO,
    G.CNT_ROUND_TO = :CNT_ROUND_TO, G.RPL_DB_ID = :RPL_DB_ID, G.PRC_ROUND_TO = :PRC_ROUND_TO,
    G.HIDE_IN_WS = :HIDE_IN_WS, G.URL_SERVER_GWY = :URL_SERVER_GWY,
    G.HOTEL_RESERVATION_DAYS = :HOTEL_RESERVATION_DAYS, G.PERCENT_RESERVATION_PAY = :PERCENT_RESERVATION_PAY,
    G.SERVICE_HOST = :SERVICE_HOST, G.SERVICE_PORT = :SERVICE_PORT, G.REPL_USER = :REPL_USER,
    G.REPL_PASS = :REPL_PASS, G.REPL_ROLE = :REPL_ROLE, G.READ_TIMEOUT = :READ_TIMEOUT,
    G.TRY_SENDING_CNT = :TRY_SENDING_CNT, G.SENDING_RECORDS_CNT = :SENDING_RECORDS_CNT,
    G.LOG_LEVEL = :LOG_LEVEL, G.DEL_SENDED = :DEL_SENDED, G.LOG_PATH = :LOG_PATH,
    G.CHECK_DESCR = :CHECK_DESCR
  where G.ID = 1;
end^

-- The option columns of one user; no row for an unknown user.
create procedure USER_OPTIONS_GET (IN_USER_ID integer)
returns (
  USER_ID integer, LNG_ID integer, SKIN_ACTIVE smallint, SKIN_NAME varchar(100), SKIN_SATURATION integer,
  SKIN_HUE integer, RESTORE_TREES smallint, SEARCH_ANY_ENTRY smallint, FAST_FIND_TYPE smallint,
  HIGH_PRIORITY_COLOR integer, AVARGE_PRIORITY_COLOR integer, LOW_PRIORITY_COLOR integer,
  COLOR_ANOTHER_USER integer, SAVE_GRID_SORTING smallint)
as
begin
  for select U.ID, U.LNG_ID, U.SKIN_ACTIVE, U.SKIN_NAME, U.SKIN_SATURATION, U.SKIN_HUE, U.RESTORE_TREES,
             U.SEARCH_ANY_ENTRY, U.FAST_FIND_TYPE, U.HIGH_PRIORITY_COLOR, U.AVARGE_PRIORITY_COLOR,
             U.LOW_PRIORITY_COLOR, U.COLOR_ANOTHER_USER, U.SAVE_GRID_SORTING
      from SEC_USERS U where U.ID = :IN_USER_ID
      into :USER_ID, :LNG_ID, :SKIN_ACTIVE, :SKIN_NAME, :SKIN_SATURATION, :SKIN_HUE, :RESTORE_TREES,
           :SEARCH_ANY_ENTRY, :FAST_FIND_TYPE, :HIGH_PRIORITY_COLOR, :AVARGE_PRIORITY_COLOR,
           :LOW_PRIORITY_COLOR, :COLOR_ANOTHER_USER, :SAVE_GRID_SORTING
  do
    suspend;
end^

-- Writes the option columns of one user.
create procedure USER_OPTIONS_SET (
  USER_ID integer, LNG_ID integer, SKIN_ACTIVE smallint, SKIN_NAME varchar(100), SKIN_SATURATION integer,
  SKIN_HUE integer, RESTORE_TREES smallint, SEARCH_ANY_ENTRY smallint, FAST_FIND_TYPE smallint,
  HIGH_PRIORITY_COLOR integer, AVARGE_PRIORITY_COLOR integer, LOW_PRIORITY_COLOR integer,
  COLOR_ANOTHER_USER integer, SAVE_GRID_SORTING smallint)
as
begin
  update SEC_USERS U set
    U.LNG_ID = :LNG_ID, U.SKIN_ACTIVE = :SKIN_ACTIVE, U.SKIN_NAME = :SKIN_NAME,
    U.SKIN_SATURATION = :SKIN_SATURATION, U.SKIN_HUE = :SKIN_HUE, U.RESTORE_TREES = :RESTORE_TREES,
    U.SEARCH_ANY_ENTRY = :SEARCH_ANY_ENTRY, U.FAST_FIND_TYPE = :FAST_FIND_TYPE,
    U.HIGH_PRIORITY_COLOR = :HIGH_PRIORITY_COLOR, U.AVARGE_PRIORITY_COLOR = :AVARGE_PRIORITY_COLOR,
    U.LOW_PRIORITY_COLOR = :LOW_PRIORITY_COLOR, U.COLOR_ANOTHER_USER = :COLOR_ANOTHER_USER,
    U.SAVE_GRID_SORTING = :SAVE_GRID_SORTING
  where U.ID = :USER_ID;
end^

set term ; ^
