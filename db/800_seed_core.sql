insert into CFG_GLOBAL_OPTIONS (ID, DB_OFFSET) values (1, null);
