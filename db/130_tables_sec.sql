-- Workstations and their options, the attachment that works for each workstation, and the option
-- columns of the user rows and of the global row.

-- One row per workstation. HARD_ID is the machine identifier of the computer.
create table SEC_WORKSTATIONS (
  ID integer not null,
  NAME varchar(100) not null,
  HARD_ID varchar(100),
  SUBDIVISION_ID integer,        -- the workstation's subdivision (the fronts' cash subdivision)
  FRONT_FIND_BY smallint,        -- restaurant front: what the barcode window looks a scanned code up by
  constraint PK_SEC_WORKSTATIONS primary key (ID)
);
create index IDX_SEC_WORKSTATIONS_HARD_ID on SEC_WORKSTATIONS (HARD_ID);
create generator GEN_SEC_WORKSTATIONS_ID;

-- Every workstation option with its default. An option exists only when it has a row here.
-- Values travel as text.
create table SEC_WS_DEF_OPTIONS (
  NAME varchar(100) not null,
  DEF_VALUE varchar(4000),
  DESCRIPTION varchar(1000),
  constraint PK_SEC_WS_DEF_OPTIONS primary key (NAME)
);

-- The values a workstation has changed. A row whose PARAM_VALUE is Null makes the option Null for
-- that workstation; it does not fall back to the default.
create table SEC_WS_OPTIONS (
  WS_ID integer not null,
  PARAM_NAME varchar(100) not null,
  PARAM_VALUE varchar(4000),
  constraint PK_SEC_WS_OPTIONS primary key (WS_ID, PARAM_NAME),
  constraint FK_SEC_WS_OPTIONS_WS foreign key (WS_ID) references SEC_WORKSTATIONS (ID) on delete cascade
);

-- Per workstation, the attachment (CURRENT_CONNECTION) that currently works for it and its user.
-- Registration matches on WS_ID; workstation 0 stands for "not yet identified", so WS_ID has no
-- foreign key. The option reads and writes of the user and workstation rows find them through ID.
create table SYS_SESSIONS (
  ID bigint not null,
  USER_ID integer,
  WS_ID integer not null,
  constraint PK_SYS_SESSIONS primary key (WS_ID)
);
create index IDX_SYS_SESSIONS_ID on SYS_SESSIONS (ID);

-- Option columns of SEC_USERS and CFG_GLOBAL_OPTIONS. Other scripts extend these tables too, so a
-- column is added only when no earlier script has added it.
set term ^ ;
create procedure TMP$ADD_COLUMN (TABLE_NAME varchar(63), COLUMN_NAME varchar(63), COLUMN_TYPE varchar(200))
as
begin
  if (not exists(select 1 from RDB$RELATION_FIELDS F
                 where F.RDB$RELATION_NAME = :TABLE_NAME and F.RDB$FIELD_NAME = :COLUMN_NAME)) then
    execute statement 'alter table ' || TABLE_NAME || ' add ' || COLUMN_NAME || ' ' || COLUMN_TYPE;
end^
set term ; ^
commit;

-- The user's settings: interface language, skin, fast find and grid behaviour, planner colours
-- (colours are stored as integers, red in the low byte).
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'LNG_ID', 'integer default 1');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'SKIN_ACTIVE', 'smallint default 0');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'SKIN_NAME', 'varchar(100)');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'SKIN_SATURATION', 'integer');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'SKIN_HUE', 'integer');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'RESTORE_TREES', 'smallint default 0');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'SEARCH_ANY_ENTRY', 'smallint default 0');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'FAST_FIND_TYPE', 'smallint default 0');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'HIGH_PRIORITY_COLOR', 'integer');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'AVARGE_PRIORITY_COLOR', 'integer');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'LOW_PRIORITY_COLOR', 'integer');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'COLOR_ANOTHER_USER', 'integer');
execute procedure TMP$ADD_COLUMN('SEC_USERS', 'SAVE_GRID_SORTING', 'smallint default 0');

-- The global options (row 1).
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'DB_USER_NAME', 'varchar(63)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'DB_PASSWORD', 'varchar(63)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'DB_ROLE', 'varchar(63)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'REP_LANGUAGE', 'integer default 1');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'DEF_CLIENT', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'OUR_ORG', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'INV_BILL_IN_GRP', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'INV_WRITE_OFF_GRP', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'BACKUP_PATH', 'varchar(1000)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'MINUS_ALLOW', 'smallint default 0');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'VISIT_DURATION', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'TAX', 'numeric(15,4)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'CURR_ID', 'integer default 1');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'RAW_OUT_PRICE', 'smallint default 0');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'BONUS_PERCENT', 'numeric(15,4)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'BONUS_AUTO_CALC', 'smallint default 0');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'BONUS_MAX_PAY_PERC', 'numeric(15,4)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'USE_BONUS_MAX_PAY_PERC', 'smallint default 0');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'DEFF_LOGO', 'blob sub_type 0');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'CNT_ROUND_TO', 'smallint');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'RPL_DB_ID', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'PRC_ROUND_TO', 'smallint');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'HIDE_IN_WS', 'smallint');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'URL_SERVER_GWY', 'varchar(1000)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'HOTEL_RESERVATION_DAYS', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'PERCENT_RESERVATION_PAY', 'numeric(15,4)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'SERVICE_HOST', 'varchar(255)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'SERVICE_PORT', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'REPL_USER', 'varchar(63)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'REPL_PASS', 'varchar(63)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'REPL_ROLE', 'varchar(63)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'READ_TIMEOUT', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'TRY_SENDING_CNT', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'SENDING_RECORDS_CNT', 'integer');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'LOG_LEVEL', 'smallint');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'DEL_SENDED', 'smallint');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'LOG_PATH', 'varchar(1000)');
execute procedure TMP$ADD_COLUMN('CFG_GLOBAL_OPTIONS', 'CHECK_DESCR', 'blob sub_type text');
commit;

drop procedure TMP$ADD_COLUMN;
