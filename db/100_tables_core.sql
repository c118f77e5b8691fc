-- Global options: exactly one row, ID = 1.
create table CFG_GLOBAL_OPTIONS (
  ID integer not null,
  DB_OFFSET integer,            -- replica databases: every identifier is a multiple of 1000 plus this offset
  constraint PK_CFG_GLOBAL_OPTIONS primary key (ID),
  constraint CHK_CFG_GLOBAL_OPTIONS_ID check (ID = 1),
  constraint CHK_CFG_GLOBAL_OPTIONS_OFFSET check (DB_OFFSET is null or (DB_OFFSET >= 0 and DB_OFFSET < 1000))
);
